// sudlino-arduino: plays the Arduino board of the Arduino link without hardware. It runs
// the kettle model on the heater and cooling bits of the Statustelegramm it receives,
// sends the kettle temperature once a second in the board's format, sends the remote
// commands at the seconds asked for, and prints every telegram it receives.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/befehlszeile.h"
#include "base/zahltext.h"
#include "core/brauprozess.h"
#include "io/arduino/statustelegramm.h"
#include "io/arduino/udp.h"
#include "io/seriell/seriellerport.h"
#include "sim/kessel.h"

using namespace sudlino;

namespace {

// The layout is one that tools/manseite.cpp can read: a title line with name and dash, an
// "Aufruf:" line, options indented by two blanks and their text at a common column.
constexpr const char* Hilfe = R"(sudlino-arduino – spielt die Arduino-Platine der Arduino-Verbindung von Sudlino

Aufruf: sudlino-arduino VERBINDUNG [OPTION …]

Verbindung (genau eine):
  --udp HOST:PORT_IN --hoere PORT_OUT
                        UDP: sendet an HOST:PORT_IN (Sudlinos Port-IN), hört auf
                        PORT_OUT (Sudlinos Port-OUT); HOST darf eine
                        Broadcast-Adresse sein
  --seriell PFAD        ein serielles Gerät oder ein Ende eines pty-Paars,
                        19200 Baud 8N1
  --pty LINK            legt selbst ein Pseudo-Terminal an; LINK wird ein Verweis
                        darauf, den Sudlino als Port öffnet ("Port:" = LINK)

Optionen:
  --kessel "SCHLUESSEL=WERT,…"
                        das Kesselmodell des Trockenlaufs (leistung, liter, start,
                        umgebung, verlust, kuehlung, verzoegerung, ausfall,
                        klemmt; siehe sudlino-sim --help)
  --befehl S:B          sendet in Sekunde S den Befehl B: s Start, p Pause,
                        e Ende (mehrfach möglich)
  --drittes kuehlung|pumpe
                        wozu das dritte Relais dient: "kuehlung" (Vorgabe) kühlt
                        den Kessel, "pumpe" nicht
  --dauer S             nach S Sekunden enden (Vorgabe: bis Strg-C)
  --version             Version
  --help                diese Hilfe

Jede Sekunde sendet die Platine den Fühlerwert des Kessels ("T63.5t" über UDP,
"63.5" CR LF seriell), jedes empfangene Statustelegramm wird lesbar ausgegeben.
Kommt 5 s lang keines, gelten Heizung und Kühlung als aus.
)";

// Set by the signal handler and read in both loops of laufen. A handler may do little more than
// write such a flag, so closing and unlinking are left to the normal way out.
volatile std::sig_atomic_t ende = 0;
void beenden(int) { ende = 1; }

// The checked command line. lies fills it once, and the connection and the loop only read it.
struct Optionen {
    enum class Art { Keine, Udp, Seriell, Pty } art = Art::Keine;
    uint32_t host = 0;
    uint16_t portIn = 0, portOut = 0;
    std::string pfad;
    Kesselparameter kessel;
    // A multimap because several commands may fall in one second; equal keys keep the order of the
    // command line, so "10:s" before "10:p" is also sent in that order.
    std::multimap<long, char> befehle;  // second → command letter
    bool kuehlung = true;
    // Negative means no limit. 3 runs the seconds 0, 1 and 2, which gives three temperatures but
    // only two steps of the kettle; 0 sends nothing.
    long dauer = -1;
};

// Because it never returns, callers may use an optional right after their check. std::exit does
// not destroy local objects, so no destructor of a half-built connection runs.
[[noreturn]] void fehler(const std::string& text) {
    std::fprintf(stderr, "sudlino-arduino: %s (--help zeigt die Optionen)\n", text.c_str());
    std::exit(2);
}

// Each name here needs its branch in lies, which passes over a name it does not know without a
// word: an entry made only here would have no effect.
constexpr Optionsform Optionsformen[] = {{"--udp", true},    {"--hoere", true},  {"--seriell", true},
                                         {"--pty", true},    {"--kessel", true}, {"--befehl", true},
                                         {"--drittes", true}, {"--dauer", true}};

// Turns the split arguments into Optionen and ends the program at the first bad value. What
// depends on several options is checked after the loop, so their order on the command line does
// not matter.
Optionen lies(const std::vector<Argument>& argumente) {
    Optionen o;
    // The first connection fixes the kind and a different one is refused. The same kind given
    // twice passes, and the later value wins.
    const auto art = [&](Optionen::Art a) {
        if (o.art != Optionen::Art::Keine && o.art != a) fehler("nur eine Verbindung");
        o.art = a;
    };
    for (const Argument& arg : argumente) {
        const std::string_view a = arg.name;
        const std::string_view w = arg.wert;
        if (a == "--udp") {
            art(Optionen::Art::Udp);
            const size_t d = w.rfind(':');
            const auto host = d == std::string_view::npos ? std::nullopt : ipv4Adresse(w.substr(0, d));
            const auto port = d == std::string_view::npos ? std::nullopt : udpPort(w.substr(d + 1));
            if (!host || !port) fehler("--udp HOST:PORT_IN mit einer IPv4-Adresse: " + std::string(w));
            o.host = *host;
            o.portIn = *port;
        } else if (a == "--hoere") {
            const auto port = udpPort(w);
            if (!port) fehler("--hoere braucht eine Portnummer");
            o.portOut = *port;
        } else if (a == "--seriell" || a == "--pty") {
            art(a == "--seriell" ? Optionen::Art::Seriell : Optionen::Art::Pty);
            o.pfad = w;
        } else if (a == "--kessel") {
            std::string f;
            const auto k = Kesselparameter::lesen(w, &f);
            if (!k) fehler(f);
            o.kessel = *k;
        } else if (a == "--befehl") {
            // "30:p" gives second 30 and the letter p. A missing colon leaves s empty and is
            // refused together with negative seconds and unknown letters.
            const size_t d = w.find(':');
            const auto s = d == std::string_view::npos ? std::nullopt : alsGanzzahl(w.substr(0, d));
            const std::string_view b = d == std::string_view::npos ? "" : w.substr(d + 1);
            if (!s || *s < 0 || (b != "s" && b != "p" && b != "e")) fehler("--befehl S:s|p|e, nicht " + std::string(w));
            o.befehle.emplace(static_cast<long>(*s), b[0]);
        } else if (a == "--drittes") {
            if (w != "kuehlung" && w != "pumpe") fehler("--drittes kuehlung|pumpe");
            o.kuehlung = w == "kuehlung";
        } else if (a == "--dauer") {
            const auto s = alsGanzzahl(w);
            if (!s || *s < 0) fehler("--dauer braucht ganze Sekunden");
            o.dauer = static_cast<long>(*s);
        }
    }
    if (o.art == Optionen::Art::Keine) fehler("keine Verbindung: --udp, --seriell oder --pty");
    // Port 0 stands for "--hoere not given". This can only be judged here, since --hoere may come
    // before or after --udp.
    if (o.art == Optionen::Art::Udp && o.portOut == 0) fehler("--udp braucht --hoere PORT_OUT");
    return o;
}

// The four characters of the Messtelegramm: "63.5", "09.5", "-1.0", "100.".
std::string messtext(double x) {
    // The upper limit keeps three digits before the point: 1000.0 would have six characters, and
    // neither length rule below would bring it to four. 999.4 becomes "999.", while -9.9 fits as
    // it is.
    std::string t = festkomma(std::clamp(x, -9.9, 999.4), 1);
    if (t.size() == 3) t = "0" + t;               // "9.5"
    if (t.size() == 5) t = t.substr(0, 3) + ".";  // "100.0"
    return t;
}

// One readable line for a telegram. The names follow the order of w.ausgaenge, and laufen relies
// on the same order when it takes index 0 for the heater and index 2 for the third relay.
std::string beschreibung(const Statuswerte& w) {
    static constexpr const char* namen[4] = {"Heizung", "Rührwerk", "Relais 3", "Alarm"};
    std::string s;
    for (size_t i = 0; i < 4; ++i) s += std::string(i ? ", " : "") + namen[i] + (w.ausgaenge[i] ? " EIN" : " aus");
    const std::string_view typ = dateitext(w.sensortyp);
    s += std::string(" | ") + zustandText(w.zustand) + " | " + std::string(typ.empty() ? "Sonstiger" : typ);
    s += " | Soll " + festkomma(w.Solltemperatur, 0) + " °C | Ist " + festkomma(w.Isttemperatur, 1) + " °C";
    // Functions are counted from 1 in the output: set entries 0 and 3 print as " 1 4", none set
    // prints " keine".
    std::string f;
    for (size_t k = 0; k < 10; ++k)
        if (w.zusatzfunktionen[k]) f += " " + std::to_string(k + 1);
    return s + " | Funktionen" + (f.empty() ? " keine" : f);
}

// One side of the link as the board sees it.
class Leitung {
public:
    // laufen owns the line through a pointer to this base, so the destructor must be virtual for
    // the descriptors to be closed and the pty's link to be removed.
    virtual ~Leitung() = default;
    // Used by laufen only to wait in poll; the bytes themselves go through senden and empfangen.
    virtual int fd() const = 0;
    virtual bool senden(std::string_view bytes) = 0;
    // The telegrams that came since the last call.
    virtual std::vector<Statuswerte> empfangen() = 0;
    // The wire format depends on the medium, so each line builds its own texts and laufen passes
    // the result to senden unchanged.
    virtual std::string temperatur(double x) const = 0;
    virtual std::string befehl(char b) const = 0;
};

// Sends through sender_ to HOST:PORT_IN and receives on a socket of its own, bound to PORT_OUT.
// One datagram is taken as one telegram, so nothing is kept between calls.
class UdpLeitung : public Leitung {
public:
    explicit UdpLeitung(const Optionen& o) : ziel_(o.host), port_(o.portIn) {
        std::string f;
        if (!sender_.oeffnen(&f)) fehler("UDP: " + f);
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // Zeroed, so the address stays INADDR_ANY and telegrams are accepted on every local
        // interface.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(o.portOut);
        const int ja = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &ja, sizeof ja);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
            fehler("Port " + std::to_string(o.portOut) + ": " + std::strerror(errno));
    }
    ~UdpLeitung() override { ::close(fd_); }
    int fd() const override { return fd_; }
    bool senden(std::string_view b) override {
        std::string f;
        const bool ok = sender_.senden(ziel_, port_, b, &f);
        if (!ok) std::printf("         senden fehlgeschlagen: %s\n", f.c_str());
        return ok;
    }
    std::vector<Statuswerte> empfangen() override {
        std::vector<Statuswerte> t;
        char b[512];
        ssize_t n;
        // Zero is an empty datagram, not an end, hence ">= 0". The socket does not block, so the
        // loop stops with -1 once the queue is empty.
        while ((n = ::recv(fd_, b, sizeof b, 0)) >= 0) {
            if (auto w = statusLesen(std::string_view(b, static_cast<size_t>(n))))
                t.push_back(*w);
            else
                std::printf("         kein Statustelegramm (%zd Bytes)\n", n);
        }
        return t;
    }
    std::string temperatur(double x) const override { return "T" + messtext(x) + "t"; }
    // The same six characters as a temperature, with the command letter in place of the closing
    // "t". messtext never yields 9999, so the number cannot be mistaken for a reading.
    std::string befehl(char b) const override { return std::string("T9999") + b; }

private:
    UdpSender sender_;
    uint32_t ziel_;
    uint16_t port_;
    int fd_ = -1;
};

// A serial line: a device opened by name, or the master side of a pty of our own.
class SerielleLeitung : public Leitung {
public:
    explicit SerielleLeitung(const Optionen& o) {
        if (o.art == Optionen::Art::Seriell) {
            std::string f;
            port_ = std::make_unique<SeriellerPort>();
            if (!port_->oeffnen(o.pfad, 19200, &f)) fehler(f);
            // A second descriptor on the same device, for poll alone; reading and writing stay
            // with port_.
            fd_ = ::open(SeriellerPort::geraetepfad(o.pfad).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } else {
            ptyAnlegen(o.pfad);
        }
    }
    // link_ is set only after a pty's link was made. For --seriell it stays empty, so the user's
    // device path is never unlinked.
    ~SerielleLeitung() override {
        if (!link_.empty()) ::unlink(link_.c_str());
        if (fd_ >= 0) ::close(fd_);
        if (geraet_ >= 0) ::close(geraet_);
    }
    int fd() const override { return fd_; }
    // laufen ignores the result, so a lost reading does not stop the board; the next one follows a
    // second later.
    bool senden(std::string_view b) override {
        if (port_) return port_->schreiben(b);
        // The pty's far end may not be open yet: what the program does not read is lost.
        return ::write(fd_, b.data(), b.size()) == static_cast<ssize_t>(b.size());
    }
    std::vector<Statuswerte> empfangen() override {
        std::string s;
        if (port_) {
            // A failed read ends the program with status 2.
            if (!port_->lesen(s)) fehler("die serielle Verbindung ist weg");
        } else {
            char b[4096];
            ssize_t n;
            while ((n = ::read(fd_, b, sizeof b)) > 0) s.append(b, static_cast<size_t>(n));
        }
        // A serial read may stop in the middle of a telegram. The reader is a member so that it
        // lives across calls, and one call may yield none or several telegrams.
        leser_.hinzufuegen(s);
        std::vector<Statuswerte> t;
        while (auto w = leser_.naechstes()) t.push_back(*w);
        return t;
    }
    // Not cut to four characters as over UDP, because the line end closes the value: 100.0 goes
    // out as "100.0" CR LF.
    std::string temperatur(double x) const override { return festkomma(x, 1) + "\r\n"; }
    std::string befehl(char b) const override { return std::string("#") + b + "\r\n"; }

private:
    void ptyAnlegen(const std::string& link) {
        // Non-blocking for both directions: empfangen can read until nothing is left, and a full
        // buffer makes a write fail instead of holding up the seconds.
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0) fehler(std::string("pty: ") + std::strerror(errno));
        const std::string geraet = ::ptsname(fd_);
        // Held open here, raw, so the line neither echoes nor cooks before the program
        // opens it, and the master does not hang up when the program closes it.
        geraet_ = ::open(geraet.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        if (geraet_ < 0 || ::tcgetattr(geraet_, &t) != 0) fehler("pty " + geraet + ": " + std::strerror(errno));
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B19200);
        ::cfsetospeed(&t, B19200);
        ::tcsetattr(geraet_, TCSANOW, &t);
        std::error_code ec;
        // create_symlink fails on an existing name, so a link left by an earlier run has to go
        // first. The error of remove needs no check, as the next call sets ec anew.
        std::filesystem::remove(link, ec);
        std::filesystem::create_symlink(geraet, link, ec);
        if (ec) fehler(link + ": " + ec.message());
        // Noted only after success; from here on the destructor removes the link.
        link_ = link;
        std::printf("Pseudo-Terminal %s, erreichbar als %s\n", geraet.c_str(), link.c_str());
    }

    std::unique_ptr<SeriellerPort> port_;
    int fd_ = -1;
    int geraet_ = -1;
    std::string link_;
    Statusleser leser_;
};

// Runs the board second by second: switch off after a silence, move the kettle on, send its
// temperature and any due commands, then receive until the second is over. What arrives in one
// second drives the kettle's step at the start of the next.
int laufen(const Optionen& o) {
    std::unique_ptr<Leitung> l;
    if (o.art == Optionen::Art::Udp)
        l = std::make_unique<UdpLeitung>(o);
    else
        l = std::make_unique<SerielleLeitung>(o);
    Kessel kessel(o.kessel);
    // The outputs of the last telegram; off before the first and after a silence.
    bool heizung = false, kuehlung = false, gehoert = false;
    // Means something only while gehoert is true. A telegram in second 10 holds until second 16,
    // when the difference is 6, so at least five full seconds have passed without one.
    long zuletztSekunde = 0;
    using Uhr = std::chrono::steady_clock;
    const auto anfang = Uhr::now();
    for (long sekunde = 0; !ende && (o.dauer < 0 || sekunde < o.dauer); ++sekunde) {
        // Without a telegram for 5 s the board switches everything off.
        if (gehoert && sekunde - zuletztSekunde > 5) {
            std::printf("%5ld s  kein Statustelegramm seit 5 s: Heizung und Kühlung aus\n", sekunde);
            // Clearing gehoert makes the message appear once per silence. This comes before the
            // step, which therefore already runs with both outputs off.
            heizung = kuehlung = gehoert = false;
        }
        // In second 0 no time has passed yet, so the first reading sent is the starting state.
        // Later the step covers the second just gone, hence sekunde - 1.
        if (sekunde > 0)
            kessel.schritt(1.0, kessel.heizwirkung(static_cast<double>(sekunde - 1), heizung), kuehlung);
        l->senden(l->temperatur(kessel.sensor()));
        const auto [von, bis] = o.befehle.equal_range(sekunde);
        for (auto b = von; b != bis; ++b) {
            l->senden(l->befehl(b->second));
            std::printf("%5ld s  Befehl %c gesendet\n", sekunde, b->second);
        }
        std::fflush(stdout);
        // Receive until the next second.
        const auto naechste = anfang + std::chrono::seconds(sekunde + 1);
        while (!ende && Uhr::now() < naechste) {
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(naechste - Uhr::now());
            pollfd p{l->fd(), POLLIN, 0};
            // The cast to milliseconds rounds down, so the added 1 keeps the last fraction from
            // spinning with a zero timeout. The max keeps a deadline just missed from becoming a
            // negative timeout, which would wait forever. A signal also ends the wait, and the
            // loop condition then sees ende.
            if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(rest.count(), 0)) + 1) <= 0) continue;
            for (const auto& w : l->empfangen()) {
                std::printf("%5ld s  %s | Kessel %s °C\n", sekunde, beschreibung(w).c_str(),
                            festkomma(kessel.wasser(), 1).c_str());
                // If several telegrams came at once, the last one decides. With "--drittes pumpe"
                // the third relay is still printed but does not cool.
                heizung = w.ausgaenge[0];
                kuehlung = o.kuehlung && w.ausgaenge[2];
                gehoert = true;
                zuletztSekunde = sekunde;
            }
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Programmaufruf aufruf{"sudlino-arduino", SUDLINO_VERSION, Hilfe, Optionsformen};
    std::vector<Argument> argumente;
    // A returned value means the call is already settled and is the exit status; otherwise
    // argumente is filled for lies. This local ende hides the signal flag of the same name.
    if (const auto ende = pruefeAufruf(aufruf, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                       &argumente))
        return *ende;
    const Optionen o = lies(argumente);
    // Both signals only end the loop, so laufen returns normally and the destructors remove the
    // pty's link and close the descriptors.
    std::signal(SIGINT, beenden);
    std::signal(SIGTERM, beenden);
    std::signal(SIGPIPE, SIG_IGN);
    // Line by line even into a pipe or file, so that a reader can follow the telegrams as they
    // come.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return laufen(o);
}
