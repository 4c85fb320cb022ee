// Writes the manual page of a program from its --help, so that the page always says
// what the program says:
//
//   manseite <Programm> <Name> <Version> <Kurzbeschreibung> <Ziel.1>
//
// The help text is read as it is laid out: a first line "NAME – text" names the program
// (it wins over <Kurzbeschreibung>), a line "Aufruf: …" or one that starts with the name
// is the synopsis (indented lines below it continue it), a line indented by up to six
// blanks that starts with "-" is an option (the text after two or more blanks describes
// it, lines indented to that text continue it, deeper lines keep their layout), other
// text is prose, and indented lines within prose keep their layout.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string hilfeVon(const std::string& programm) {
    int rohr[2];
    if (::pipe(rohr) != 0) return {};
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::dup2(rohr[1], 1);
        ::close(rohr[0]);
        ::close(rohr[1]);
        ::execl(programm.c_str(), programm.c_str(), "--help", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(rohr[1]);
    std::string text;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) text.append(puffer, static_cast<size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    if (kind < 0 || ::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return text;
}

std::vector<std::string> zeilen(const std::string& text) {
    std::vector<std::string> z;
    size_t a = 0;
    while (a < text.size()) {
        const size_t e = text.find('\n', a);
        z.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos) break;
        a = e + 1;
    }
    return z;
}

size_t einzug(const std::string& z) {
    const size_t n = z.find_first_not_of(' ');
    return n == std::string::npos ? z.size() : n;
}

// Columns as the terminal shows them: UTF-8 continuation bytes take none.
size_t spalteVon(const std::string& z, size_t bytes) {
    size_t n = 0;
    for (size_t i = 0; i < bytes && i < z.size(); ++i) n += (static_cast<unsigned char>(z[i]) & 0xC0) != 0x80;
    return n;
}

// The byte where column `spalte` starts.
size_t byteVon(const std::string& z, size_t spalte) {
    size_t i = 0;
    for (size_t n = 0; i < z.size(); ++i) {
        if ((static_cast<unsigned char>(z[i]) & 0xC0) == 0x80) continue;
        if (n++ == spalte) return i;
    }
    return i;
}

std::string gross(const std::string& text) {
    std::string aus;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // ä ö ü are C3 A4, C3 B6, C3 BC; their capitals lie 0x20 lower.
        if (c == '\xC3' && i + 1 < text.size() && (text[i + 1] == '\xA4' || text[i + 1] == '\xB6' || text[i + 1] == '\xBC')) {
            aus += c;
            aus += static_cast<char>(text[++i] - 0x20);
        } else {
            aus += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
    }
    return aus;
}

// Text for roff: backslashes and hyphens escaped, no control character at a line start.
std::string roff(const std::string& text) {
    std::string aus;
    for (const char c : text) {
        if (c == '\\') aus += "\\e";
        else if (c == '-') aus += "\\-";
        else aus += c;
    }
    if (!aus.empty() && (aus[0] == '.' || aus[0] == '\'')) aus.insert(0, "\\&");
    return aus;
}

// "--rezept DATEI": the option words bold, their arguments italic.
std::string begriff(const std::string& text) {
    std::string aus;
    size_t a = 0;
    while (a < text.size()) {
        const size_t e = std::min(text.find(' ', a), text.size());
        const std::string wort = text.substr(a, e - a);
        if (!aus.empty()) aus += ' ';
        const bool option = wort[0] == '-' || wort[0] == '|' || wort[0] == '[' || wort[0] == '(';
        aus += (option ? "\\fB" : "\\fI") + roff(wort) + "\\fR";
        a = e + 1;
    }
    return aus;
}

class Seite {
public:
    explicit Seite(std::ostream& aus) : aus_(aus) {}

    void kopf(const std::string& name, const std::string& version, const std::string& kurz) {
        aus_ << ".\\\" -*- coding: UTF-8 -*-\n"
             << ".TH " << roff(gross(name)) << " 1 \"\" \"Sudlino " << version << "\" \"Sudlino\"\n"
             // German words with English hyphenation patterns break wrongly; ragged right reads better.
             << ".nh\n.ad l\n"
             << ".SH NAME\n" << roff(name) << " \\- " << roff(kurz) << "\n";
    }
    void abschnitt(const std::string& titel) {
        frei();
        aus_ << ".SH " << titel << "\n";
        absatzOffen_ = false;
    }
    void text(const std::string& z) {
        frei();
        if (!absatzOffen_) aus_ << ".PP\n";
        absatzOffen_ = true;
        aus_ << roff(z) << "\n";
    }
    void fest(const std::string& z) {
        if (!fest_) aus_ << ".nf\n";
        fest_ = true;
        aus_ << (z.empty() ? "" : roff(z)) << "\n";
    }
    void option(const std::string& term) {
        frei();
        aus_ << ".TP\n" << begriff(term) << "\n";
        absatzOffen_ = true;
    }
    void absatzEnde() {
        frei();
        absatzOffen_ = false;
    }
    void ende() { frei(); }

private:
    void frei() {
        if (fest_) aus_ << ".fi\n";
        fest_ = false;
    }
    std::ostream& aus_;
    bool fest_ = false;
    bool absatzOffen_ = false;
};

void schreibe(const std::vector<std::string>& hilfe, const std::string& name, const std::string& version,
              std::string kurz, std::ostream& aus) {
    size_t i = 0;
    const std::string titel = name + " \u2013 ";
    if (i < hilfe.size() && hilfe[i].rfind(titel, 0) == 0) kurz = hilfe[i++].substr(titel.size());
    while (i < hilfe.size() && hilfe[i].empty()) ++i;

    Seite seite(aus);
    seite.kopf(name, version, kurz);
    seite.abschnitt("\u00DCBERSICHT");
    // "Aufruf: name …" or "name …"; indented lines below continue it.
    const std::string aufruf = "Aufruf: ";
    for (bool erste = true; i < hilfe.size(); ++i, erste = false) {
        const std::string& z = hilfe[i];
        const size_t e = einzug(z);
        if (!erste && e > 0 && e < z.size() && z[e] != '-') {
            aus << ".br\n" << roff(z.substr(e)) << "\n";
            continue;
        }
        const std::string s = z.rfind(aufruf, 0) == 0 ? z.substr(aufruf.size()) : z;
        if (s.rfind(name + " ", 0) != 0 && s != name) break;
        aus << (erste ? "" : ".br\n") << ".B " << roff(name) << "\n";
        if (s.size() > name.size() + 1) aus << roff(s.substr(name.size() + 1)) << "\n";
    }
    bool beschreibung = false, optionen = false;
    const auto prosa = [&] {
        if (!beschreibung && !optionen) seite.abschnitt("BESCHREIBUNG");
        beschreibung = true;
    };
    size_t spalte = 0;       // where the text of the current option starts; 0 outside options
    bool inOption = false, inAbsatz = false;
    for (; i < hilfe.size(); ++i) {
        const std::string& z = hilfe[i];
        const size_t e = einzug(z);
        if (e == z.size()) {
            inOption = inAbsatz = false;
            seite.absatzEnde();
            continue;
        }
        const bool absatzAnfang = !inAbsatz;
        inAbsatz = true;
        if (e >= 1 && e <= 6 && z[e] == '-') {
            if (!optionen) seite.abschnitt("OPTIONEN");
            optionen = true;
            // The text starts after two blanks, or where the next line's text starts
            // (outside quotes).
            size_t luecke = z.find("  ", e);
            if (luecke == std::string::npos && i + 1 < hilfe.size()) {
                const size_t weiter = byteVon(z, einzug(hilfe[i + 1]));
                const auto anf = std::count(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(std::min(weiter, z.size())), '"');
                if (einzug(hilfe[i + 1]) > 6 && weiter < z.size() && z[weiter - 1] == ' ' && anf % 2 == 0)
                    luecke = weiter - 1;
            }
            seite.option(z.substr(e, luecke == std::string::npos ? std::string::npos : luecke - e));
            spalte = 0;
            if (luecke != std::string::npos) {
                const size_t b = z.find_first_not_of(' ', luecke);
                spalte = spalteVon(z, b);
                seite.text(z.substr(b));
            }
            inOption = true;
            continue;
        }
        if (inOption && e > 0) {
            if (spalte == 0) spalte = e;
            if (e == spalte) seite.text(z.substr(e));
            else seite.fest(z.substr(spalte < e ? spalte : e));
            continue;
        }
        // After the options, a paragraph "Wort: …" is a section of its own.
        const size_t doppelpunkt = z.find(": ");
        if (optionen && e == 0 && absatzAnfang && doppelpunkt != std::string::npos &&
            z.find(' ') == doppelpunkt + 1) {
            seite.abschnitt(gross(z.substr(0, doppelpunkt)));
            seite.text(z.substr(doppelpunkt + 2));
        } else {
            prosa();
            if (e == 0) seite.text(z);
            else seite.fest(z);
        }
        inOption = false;
    }
    seite.ende();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "Aufruf: manseite <Programm> <Name> <Version> <Kurzbeschreibung> <Ziel.1>\n";
        return 2;
    }
    const std::string hilfe = hilfeVon(argv[1]);
    if (hilfe.empty()) {
        std::cerr << "manseite: " << argv[1] << " --help gibt keinen Text\n";
        return 1;
    }
    std::ofstream aus(argv[5], std::ios::binary);
    schreibe(zeilen(hilfe), argv[2], argv[3], argv[4], aus);
    aus.close();
    if (!aus) {
        std::cerr << "manseite: " << argv[5] << " kann nicht geschrieben werden\n";
        return 1;
    }
    return 0;
}
