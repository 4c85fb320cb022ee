/*
 * Turns a program's raw arguments into a checked list, guided by the table of options the program
 * passes in. Parsing prints nothing and stops at the first fault, returning its text.
 * pruefeAufruf() wraps it: it prints the fault, the help or the version and returns an exit code,
 * or hands the list over and returns nothing so that the program goes on.
 */
#include "base/befehlszeile.h"

#include <algorithm>

namespace sudlino {

namespace {

bool istHilfe(std::string_view a) { return a == "--help" || a == "-h"; }

}  // namespace

std::variant<std::vector<Argument>, std::string> zerlegeBefehlszeile(const Programmaufruf& aufruf,
                                                                    const std::vector<std::string>& argumente) {
    std::vector<Argument> gelesen;
    size_t frei = 0;
    for (size_t i = 0; i < argumente.size(); ++i) {
        const std::string& a = argumente[i];
        if (istHilfe(a) || a == "--version") {
            gelesen.push_back({istHilfe(a) ? "--help" : "--version", {}});
            continue;
        }
        // A lone "-" is a plain argument (standard input), as is everything not starting with "-".
        if (!a.starts_with("-") || a == "-") {
            // Counts before comparing: with 0 allowed the first plain argument is already refused,
            // with 1 the second.
            if (++frei > aufruf.freieArgumente)
                return aufruf.freieArgumente == 0 ? "unerwartetes Argument \"" + a + "\""
                                                  : "zu viele Argumente: \"" + a + "\"";
            gelesen.push_back({{}, a});
            continue;
        }
        // Splits at the first '=' only, so "--a=b=c" gives the value "b=c". Without one, `gleich`
        // is npos and substr takes the whole argument as the name.
        const auto gleich = a.find('=');
        const std::string name = a.substr(0, gleich);
        const auto form = std::find_if(aufruf.optionen.begin(), aufruf.optionen.end(),
                                       [&](const Optionsform& f) { return f.name == name; });
        if (form == aufruf.optionen.end()) return "unbekannte Option \"" + a + "\"";
        if (!form->mitWert) {
            if (gleich != std::string::npos) return "Option " + name + " nimmt keinen Wert";
            gelesen.push_back({name, {}});
        } else if (gleich != std::string::npos) {
            gelesen.push_back({name, a.substr(gleich + 1)});
        } else if (i + 1 < argumente.size()) {
            // Takes the next argument unseen, even one that starts with "-": "--verzeichnis
            // --help" makes "--help" the folder, not a call for help.
            gelesen.push_back({name, argumente[++i]});
        } else {
            return "Option " + name + " braucht einen Wert";
        }
    }
    return gelesen;
}

std::string optionsliste(const Programmaufruf& aufruf) {
    std::string s;
    for (const auto& f : aufruf.optionen) {
        if (!s.empty()) s += ", ";
        s += std::string(f.name) + (f.mitWert ? " WERT" : "");
    }
    return s + (s.empty() ? "" : ", ") + "--version, --help";
}

std::optional<int> pruefeAufruf(const Programmaufruf& aufruf, const std::vector<std::string>& argumente,
                                std::ostream& aus, std::ostream& fehler, std::vector<Argument>* gelesen) {
    auto ergebnis = zerlegeBefehlszeile(aufruf, argumente);
    if (const auto* text = std::get_if<std::string>(&ergebnis)) {
        fehler << aufruf.programm << ": " << *text << "\nOptionen: " << optionsliste(aufruf) << "\n("
               << aufruf.programm << " --help erklärt sie)\n";
        return Aufruffehlercode;
    }
    auto& liste = std::get<std::vector<Argument>>(ergebnis);
    // Reached only when the whole line parsed, so a fault anywhere wins over --help. Of --help and
    // --version, the one given first decides.
    for (const auto& a : liste) {
        if (a.name == "--help") {
            aus << aufruf.hilfe;
            return 0;
        }
        if (a.name == "--version") {
            aus << aufruf.programm << ' ' << aufruf.version << '\n';
            return 0;
        }
    }
    if (gelesen) *gelesen = std::move(liste);
    return std::nullopt;
}

}  // namespace sudlino
