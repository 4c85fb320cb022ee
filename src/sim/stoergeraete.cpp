/*
 * Puts simulated relay card, smart plugs, switch scripts and Arduino telegrams in front of the
 * running program and checks what the brewer gets to see of their faults. The constructor hangs
 * the chosen channels into the program's dispatcher; they read the fault set through a pointer to
 * g_, so stoerungen() changes their behaviour from the next send on. sekunde() feeds the UDP path,
 * and pruefen() compares the display and the script starts with the devices. Both store into
 * verletzung_, where the first violation stays. Times are the loop's virtual milliseconds.
 */
#include "sim/stoergeraete.h"

#include "base/zahltext.h"
#include "io/arduino/udp.h"
#include "io/outputs/batchausgabe.h"
#include "core/brauprozess.h"
#include "io/arduino/arduinoanbindung.h"
#include "base/anzeige.h"

namespace sudlino {

namespace {
std::string sekunden(uint64_t ms) { return festkomma(static_cast<double>(ms) / 1000.0, 3) + " s"; }

// Four characters of temperature, as the board writes them ("63.5", "08.5", "0100").
std::string vierStellen(const std::string& messwert) {
    const double v = alsZahl(messwert).value_or(0.0);
    // From 99.95 on, one decimal would round to "100.0", five characters, so whole degrees are
    // sent instead: 100.2 becomes "100" and then "0100". Values below zero go as "00.0".
    std::string t = v >= 99.95 ? std::to_string(static_cast<int>(runde(v))) : festkomma(std::max(v, 0.0), 1);
    while (t.size() < 4) t.insert(t.begin(), '0');
    return t.substr(0, 4);
}
}  // namespace

// Unplugged, the card has no power: its relays fall off, and what is sent goes nowhere.
void Stoergeraete::Karte::senden(const Relaiswerte& w) {
    // Set only when something is sent, so pulling the plug or putting it back shows in fehler()
    // with the next send, not before.
    fehlgeschlagen = g->karteAbgezogen;
    for (const Ausgang a : alleAusgaenge) {
        bool& r = relais[static_cast<size_t>(a)];
        // A relay that ignores "off" keeps its old state while fehlgeschlagen stays false: the
        // card gives no answer about its relays, so this fault raises no error here.
        if (g->karteAbgezogen) r = false;
        else if (w.ein(a) || !g->relaisIgnoriertAus) r = w.ein(a);
    }
}

// Each plug in use answers at once with the state it has, unless it is silent.
void Stoergeraete::Steckdosen::senden(const Relaiswerte& w) {
    fehlgeschlagen = false;
    for (const Ausgang a : alleAusgaenge) {
        const size_t i = static_cast<size_t>(a);
        // An output without its flag in IPFlags has no plug: it neither switches nor counts as a
        // failure.
        if (!einst->flag(EZ::IPFlags[i])) continue;
        const bool soll = w.ein(a);
        if (g->steckdoseStumm) {
            fehlgeschlagen = true;
            continue;
        }
        if (soll || !g->steckdoseIgnoriertAus) an[i] = soll;
        // With an "off" sent to a plug that is on and ignores it, an[i] stays true, so true is
        // reported against false wanted and the whole channel fails. One such plug is enough.
        const bool gemeldet = an[i] || g->steckdoseMeldetEin;
        fehlgeschlagen = fehlgeschlagen || gemeldet != soll;
    }
}

// Starts no real process, only books one. Whether it hangs is copied from haengen at this moment,
// so a fault that begins later leaves scripts already started alone. The start time replaces the
// earlier one of the same file, which is what skriptePruefen() compares.
std::optional<pid_t> Stoergeraete::Starter::starten(std::string_view name, const Startoptionen&, std::string*) {
    const pid_t pid = naechste++;
    prozesse[pid] = {std::string(name), haengen};
    gestartet[std::string(name)] = schleife->jetzt();
    return pid;
}

bool Stoergeraete::Starter::laeuft(pid_t pid) {
    const auto it = prozesse.find(pid);
    return it != prozesse.end() && it->second.laeuft;
}

bool Stoergeraete::Starter::beenden(pid_t pid, int) {
    const auto it = prozesse.find(pid);
    if (it == prozesse.end() || !it->second.laeuft) return false;
    it->second.laeuft = false;
    return true;
}

void Stoergeraete::Starter::gruppenBeenden(int) {
    for (auto& [pid, p] : prozesse) p.laeuft = false;
}

// The raw pointers karte_ and steckdosen_ are taken before the move gives the channels to the
// dispatcher; errPruefen() asks through them, so the channels must stay in place as long as this
// object is used. The starter gets its loop before the script channel that uses it is built.
Stoergeraete::Stoergeraete(Sudlino& s, SimSchleife& schleife, const Geraetewahl& wahl)
    : s_(s.trockenlauf()), schleife_(schleife), wahl_(wahl) {
    starter_.schleife = &schleife;
    RelaisAusgabe& ausgabe = s_.relaisausgabe();
    ausgabe.mithoeren(hoerer_);
    if (wahl.karte) {
        auto k = std::make_unique<Karte>();
        k->g = &g_;
        karte_ = k.get();
        ausgabe.setzeKanal(Kanal::KMTronic, std::move(k));
    }
    if (wahl.steckdosen) {
        auto d = std::make_unique<Steckdosen>();
        d->g = &g_;
        d->einst = &s_.einstellungen();
        steckdosen_ = d.get();
        ausgabe.setzeKanal(Kanal::WLAN, std::move(d));
    }
    if (wahl.skripte)
        ausgabe.setzeKanal(Kanal::BATCH, std::make_unique<Batchausgabe>(schleife, starter_, s_.meldungen(),
                                                                         s_.einstellungen().kopie().batchDateien));
}

void Stoergeraete::stoerungen(const Geraetestoerungen& g) {
    // A script that hung ends when its fault is over (its network came back).
    if (g_.skriptHaengt && !g.skriptHaengt) starter_.gruppenBeenden();
    g_ = g;
    starter_.haengen = g.skriptHaengt;
}

// The bytes are cut to Gekuerzt but laenge keeps the full size, so the receiver can tell that
// something is missing. The sender must be a valid IPv4 text, as both constants are.
void Stoergeraete::datagramm(const std::string& absender, const std::string& bytes) {
    Datagramm d;
    d.bytes = bytes.substr(0, Datagramm::Gekuerzt);
    d.laenge = bytes.size();
    d.absender = *ipv4Adresse(absender);
    s_.arduino().UDPEmpfang(d);
}

void Stoergeraete::sekunde(int64_t sek, const std::string& messwert) {
    if (!wahl_.arduino || verletzung_) return;
    const std::string telegramm = "T" + vierStellen(messwert) + "t";
    for (int i = g_.arduinoFlut ? 150 : 1; i > 0; --i) datagramm(Board, telegramm);
    const std::string& genommen = s_.arduino().ArduinoTemperatur();
    const double gesendet = alsZahl(telegramm.substr(1, 4)).value_or(0);
    // Compares numbers, not texts, so "08.5" sent and "8.5" shown agree. Telegrams from 110 up are
    // left out of this check.
    if (g_.arduinoFlut && gesendet < 110 && alsZahl(genommen) != gesendet)
        verletzung_ = "nach 150 Telegrammen des Boards mit " + telegramm.substr(1, 4) + " gilt die Arduino-Temperatur " +
                      genommen;
    if (!g_.fremdeDatagramme || verletzung_) return;
    static const char* const Fremdes[] = {"T95.0s", "T05.0e", "T50.0p", "T99.9t", "T21.0s"};
    const std::string bytes = Fremdes[static_cast<size_t>(sek) % std::size(Fremdes)];
    // A copy, since genommen may refer to the very text the stranger's datagram could change.
    const std::string vorher = genommen;
    const Zustand z = s_.prozesszustand().zustand;
    datagramm(Fremder, bytes);
    ++fremde_;
    if (s_.prozesszustand().zustand != z)
        verletzung_ = "das Datagramm \"" + bytes + "\" eines Fremden (" + Fremder + ") schaltete den Prozess";
    else if (s_.arduino().ArduinoTemperatur() != vorher)
        verletzung_ = "das Datagramm \"" + bytes + "\" eines Fremden (" + Fremder + ") setzte die Temperatur " +
                      s_.arduino().ArduinoTemperatur();
}

// Keeps one of two clocks running: the time since a device in use failed, or since all took their
// state. A change of side clears the other clock. A failure first seen at 10000 ms may lack "Err"
// up to and including 12500; at 12501 it is a violation.
std::optional<std::string> Stoergeraete::errPruefen(uint64_t t) {
    const bool fehlt = (karte_ && s_.einstellungen().flag(EZ::USB) && karte_->fehler()) ||
                       (steckdosen_ && s_.einstellungen().flag(EZ::WLAN) && steckdosen_->fehler());
    if (fehlt) {
        richtigSeit_.reset();
        if (!fehlerSeit_) fehlerSeit_ = t;
    } else {
        fehlerSeit_.reset();
        if (!richtigSeit_) richtigSeit_ = t;
    }
    const bool err = s_.anzeige().text(Steuer::Edit51) == "Err";
    if (fehlerSeit_ && t > *fehlerSeit_ + Frist && !err)
        return "ein Gerät nahm den gesendeten Zustand seit " + sekunden(t - *fehlerSeit_) + " nicht an, Edit51 zeigt \"" +
               s_.anzeige().text(Steuer::Edit51) + "\" statt \"Err\"";
    if (richtigSeit_ && t > *richtigSeit_ + Frist && err)
        return "Edit51 zeigt \"Err\", obwohl jedes Gerät seit " + sekunden(t - *richtigSeit_) + " seinen Zustand nahm";
    return std::nullopt;
}

std::optional<std::string> Stoergeraete::skriptePruefen(uint64_t t) {
    const auto& dateien = s_.einstellungen().kopie().batchDateien;
    for (const Ausgang a : alleAusgaenge) {
        const size_t i = static_cast<size_t>(a);
        const bool ein = hoerer_.letzte.ein(a);
        // zustand_ starts empty, so the first call counts as a change and starts the clock of each
        // output.
        if (zustand_[i] != ein) {
            zustand_[i] = ein;
            zustandSeit_[i] = t;
        }
        // Two files per output, "on" at 2i and "off" at 2i+1: for output 1 switched off, soll is
        // file 3 and andere file 2.
        const auto soll = starter_.gestartet.find(dateien[i * 2 + (ein ? 0 : 1)]);
        const auto andere = starter_.gestartet.find(dateien[i * 2 + (ein ? 1 : 0)]);
        // The other one started last, longer ago than the state holds: the round that
        // follows each change did not come.
        if (andere == starter_.gestartet.end() || t <= zustandSeit_[i] + Frist || t <= andere->second + Frist) continue;
        // Off since 10000 ms with the "on" script started at 9000: if "off" has not started after
        // that by 12501, this reports it.
        if (soll == starter_.gestartet.end() || soll->second < andere->second)
            return std::string(ausgangsnamen[i]) + (ein ? " ein" : " aus") + " seit " + sekunden(t - zustandSeit_[i]) +
                   ", zuletzt gestartet: " + andere->first;
    }
    return std::nullopt;
}

std::optional<std::string> Stoergeraete::pruefen() {
    if (verletzung_) return verletzung_;
    const uint64_t t = schleife_.jetzt();
    if (auto v = errPruefen(t)) verletzung_ = std::move(v);
    else if (wahl_.skripte && s_.einstellungen().flag(EZ::BATCH)) verletzung_ = skriptePruefen(t);
    return verletzung_;
}

}  // namespace sudlino
