/*
 * Drives one brew with faults, all drawn from a seed. The constructor writes the plan into the
 * options, vorbereiten() lays out the damaged files, and angeschlossen() builds the checkers and
 * hooks them into the event loop and the program's file writers. sekunde() then sets the fault
 * flags that the write hooks and sensortexte() read, and pruefen() turns the first violation into
 * meldung_ and breaks off the run. Several callbacks test whether the checkers exist, because they
 * are built only in angeschlossen().
 */
#include "sim/stoerlauf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/systemfehler.h"
#include "base/textdatei.h"
#include "base/zahltext.h"
#include "persist/rezeptdatei.h"
#include "sim/jsonzeile.h"
#include "ui/einstellungssicherung.h"
#include "base/dialoge.h"
#include "io/temperature/temperatureingang.h"
#include "log/braulog.h"
#include "waechter/waechteranbindung.h"

namespace sudlino {

namespace fs = std::filesystem;

namespace {

// Selects the branch of the seed's random numbers that antwort() draws from, apart from the
// drawing of the plan.
constexpr uint64_t Antwortzweck = 100;

// The sensor's texts in its faults, one a second in turn.
const std::vector<std::string> Unlesbar = {"abc", "", "21,5", "\x01\x02\x03", "63.5°C", "NaN", "12:00:01", "; ;",
                                           std::string(3000, '7')};
const std::vector<std::string> Unmoeglich = {"585.000E55", "-273.2", "999", "150.1", "-50.1", "1e308", "inf", "-nan"};

std::string stoerzeile(int64_t sek, std::string_view text, std::optional<int64_t> bis = std::nullopt) {
    std::string aus;
    JsonZeile z(aus);
    z.ganzzahl("t", sek).text("Stoerung", text);
    if (bis) z.ganzzahl("bis", *bis);
    z.schliessen();
    return aus + '\n';
}

// Puts something that is no text file where a file was.
bool ersetzen(const fs::path& p, Vorschaden v) {
    // The old entry must go first: mkfifo, symlink and create_directory do not replace an existing
    // file.
    std::error_code ec;
    fs::remove(p, ec);
    switch (v) {
        case Vorschaden::Fehlt: return true;
        case Vorschaden::Fifo: return ::mkfifo(p.c_str(), 0600) == 0;
        // Reading through this link yields zero bytes without end, so a reader that waits for the
        // end of the file would not come back.
        case Vorschaden::Geraet: return ::symlink("/dev/zero", p.c_str()) == 0;
        case Vorschaden::Ordner: return fs::create_directory(p, ec);
        case Vorschaden::Leer: return schreibeBytes(p, "");
        default: return false;
    }
}

// Damage to the contents is tried first and needs the good bytes, so they are read before anything
// is removed. An empty result, or a file that cannot be read, leads to ersetzen(), which swaps the
// whole file.
bool beschaedigen(const fs::path& p, Vorschaden v) {
    if (v == Vorschaden::Keiner) return true;
    const auto gut = leseBytes(p);
    const std::string kaputt = gut ? beschaedigt(v, *gut) : std::string();
    if (!kaputt.empty()) return schreibeBytes(p, kaputt);
    return ersetzen(p, v);
}

// Weights and ranges belong together by position and must be equally many. With weights 40, 40, 20
// and ranges 0-5, 6-60, 61-300, drawing position 1 gives a wait between 6 and 60 seconds.
int64_t wartezeit(Zufall& z, const std::vector<int>& gewichte, const std::vector<std::pair<int64_t, int64_t>>& bereiche) {
    const auto& [von, bis] = bereiche[z.gewichtet(gewichte)];
    return z.ganz(von, bis);
}

}  // namespace

Stoerlauf::Stoerlauf(uint64_t samen, Simoptionen& o)
    : plan_(zieheStoerplan(samen)), antworten_(Zufall(samen).zweig(Antwortzweck)) {
    o.kessel = plan_.kessel;
    o.aktionen = plan_.aktionen;
    o.einstellungen = plan_.einstellungen;
    o.tickStart = plan_.tickStart;
    o.startDatum = plan_.startDatum;
    // The close request at the end ends the run sooner, unless a dialog holds it.
    o.dauer = plan_.ende + 900;
}

bool Stoerlauf::vorbereiten(const fs::path& installation, Simoptionen& o, std::string& fehler) {
    installation_ = installation;
    const fs::path rezept = installation / "Rezepte" / "Stoerung.rzt";
    const fs::path setup = installation / "Setup" / "Setup.txt";
    std::error_code ec;
    fs::create_directories(rezept.parent_path(), ec);
    // Order matters: the recipe is written whole before it is damaged, and Save.txt is copied from
    // Setup.txt while that is still good, so a sound copy remains to restore from. The first step
    // that fails stops the chain.
    if (!RezeptSpeichern(rezept, plan_.rezept, &fehler) || !beschaedigen(rezept, plan_.rezeptschaden) ||
        !kopiereDatei(setup, installation / "Setup" / "Save.txt", &fehler) || !beschaedigen(setup, plan_.setupschaden)) {
        // beschaedigen() leaves no text of its own, so its failure gets this general one.
        if (fehler.empty()) fehler = "kann die Installation nicht vorbereiten: " + installation.string();
        return false;
    }
    o.dateien = {rezept.string()};
    return true;
}

// Keeps pointers to the program, the loop and the clock, so all three must outlive the run.
// pruefung_ has to exist before wache_, which is built on its channel, and both before the event
// hooks that use them.
void Stoerlauf::angeschlossen(Sudlino& s, SimSchleife& schleife, SimUhr& uhr,
                              std::function<void(const std::string&)> abbrechen) {
    s_ = &s;
    schleife_ = &schleife;
    uhr_ = &uhr;
    geraete_.emplace(s, schleife, plan_.geraete);
    abbrechen_ = std::move(abbrechen);
    pruefung_.emplace(s, schleife);
    s.trockenlauf().relaisausgabe().mithoeren(pruefung_->kanal());
    // The guardian in virtual time, on the program's own pair.
    wache_.emplace(s, pruefung_->kanal(), [this](const std::string& text) { pruefung_->melden(text); });
    s.trockenlauf().relaisausgabe().mithoeren(wache_->horcher());
    s.trockenlauf().waechter().setzeStarter([this](int ende) { return wache_->starten(ende); });
    // Measures real time, unlike the rest: an event that took 1500 microseconds is reported as 1.5
    // ms.
    waechter_.emplace(
        [this](int64_t us, const std::string& ereignis) {
            pruefung_->melden("das Ereignis " + ereignis + " wartete " + festkomma(static_cast<double>(us) / 1000.0, 1) +
                              " ms (Wanduhr)");
        },
        "sudlino-sim: Samen " + std::to_string(plan_.samen) + ": die Schleife hängt seit " +
            std::to_string(Wartewaechter::Haengegrenze / 1000) + " s in einem Ereignis");
    schleife.vorEreignis = [this](const Timer* t) {
        waechter_->vor(t);
        // Forgets the log writes of earlier events, so that logPruefen() judges only what this
        // event wrote.
        logGeschrieben_.reset();
    };
    // The real-time watch stops first, so the checks below do not count as part of the event. The
    // guardian catches up before the state is looked at, and pruefen() comes last because it picks
    // up what the steps before it reported.
    schleife.nachEreignis = [this](const Timer* t) {
        waechter_->nach();
        wache_->hoeren(schleife_->jetzt());
        pruefung_->beobachten();
        if (t && t->name() == "Timer1") pruefung_->nachTemperaturtakt();
        if (t && t->name() == "LogTimer") logPruefen();
        if (const auto v = geraete_->pruefen()) pruefung_->melden(*v);
        pruefen();
    };
    schreibhakenEinsetzen();
}

// A full disk and a settings file without write permission, where the program writes:
// the atomic replace fails before it touches the file, as it does on a real disk.
void Stoerlauf::schreibhakenEinsetzen() {
    const auto fehlschlag = [this](const fs::path& p, std::string* f) {
        // When both faults are in force, the full disk gives the error text.
        if (f) *f = systemfehler(p, platteVoll_ ? ENOSPC : EACCES);
        return false;
    };
    auto& sicherung = s_->trockenlauf().einstellungssicherung().schreiben;
    // echt copies the program's own writer before the assignment replaces it; calling sicherung
    // from inside would end in endless recursion. The two hooks below do the same.
    sicherung = [this, fehlschlag, echt = sicherung](const fs::path& p, const std::vector<std::string>& z, std::string* f) {
        return schreibenGestoert() ? fehlschlag(p, f) : echt(p, z, f);
    };
    auto& log = s_->trockenlauf().braulog().dateiSchreiben;
    log = [this, echt = log](int fd, const void* d, size_t n) -> ssize_t {
        if (platteVoll_ || logVoll_) {
            // Overwrites an earlier success within the same event: one line lost to the full disk
            // is enough for the red field to be due.
            logGeschrieben_ = false;
            errno = ENOSPC;
            return -1;
        }
        const ssize_t r = echt(fd, d, n);
        // Only the first real write of an event sets the result, so a success after a simulated
        // failure does not hide it.
        if (!logGeschrieben_) logGeschrieben_ = r >= 0;
        return r;
    };
    auto& temperatur = s_->trockenlauf().temperatureingang().dateiSchreiben;
    temperatur = [this, fehlschlag, echt = temperatur](const fs::path& p, const std::vector<std::string>& z, std::string* f) {
        return platteVoll_ ? fehlschlag(p, f) : echt(p, z, f);
    };
}

void Stoerlauf::vorDemStart(std::string& spur) {
    if (plan_.setupschaden != Vorschaden::Keiner)
        spur += stoerzeile(0, "Setup\\Setup.txt " + std::string(schadenstext(plan_.setupschaden)));
    if (plan_.rezeptschaden != Vorschaden::Keiner)
        spur += stoerzeile(0, "Rezepte\\Stoerung.rzt " + std::string(schadenstext(plan_.rezeptschaden)));
}

void Stoerlauf::hochgefahren() {
    if (pruefung_) pruefung_->gestartet();
}

// The end is exclusive: a fault from 10 to 20 is active in seconds 10 to 19. That fits sekunde(),
// which puts a replaced file back in second 20.
bool Stoerlauf::aktiv(Stoerart a, int64_t sek) const {
    for (const auto& f : plan_.stoerungen)
        if (f.art == a && f.von <= sek && sek < f.bis) return true;
    return false;
}

void Stoerlauf::sekunde(int64_t sek, std::string& spur) {
    sekunde_ = sek;
    for (const auto& f : plan_.stoerungen) {
        const bool datei = f.art == Stoerart::DateiOrdner || f.art == Stoerart::DateiFifo || f.art == Stoerart::DateiGeraet;
        if (f.bis == sek && datei) dateiZurueck();
        if (f.von != sek) continue;
        if (f.art == Stoerart::ProgrammStirbt) {
            // Written without an end, since the run does not go on after it.
            spur += stoerzeile(sek, stoertext(f.art));
            // Mid-second, between the program's ticks.
            schleife_->einmalig(static_cast<uint64_t>(sek) * 1000 + 500, [this] { sterben(); });
            continue;
        }
        spur += stoerzeile(sek, stoertext(f.art), f.bis);
        // Begins and ends mid-second: from 10 to 14 the program stands from 10500 to 14500 ms.
        if (f.art == Stoerart::ProgrammSteht)
            schleife_->einmalig(static_cast<uint64_t>(sek) * 1000 + 500, [this, bis = f.bis] { stehen(bis); });
        if (datei) dateiErsetzen(f.art);
    }
    // An exact comparison, so the line appears only when the planned time is a whole second.
    if (plan_.kessel.ausfall == static_cast<double>(sek)) spur += stoerzeile(sek, "Heizung ohne Wirkung");
    if (plan_.kessel.klemmt == static_cast<double>(sek)) spur += stoerzeile(sek, "Heizung heizt, was auch das Relais sagt");
    // Worked out anew from the plan each second, so a fault ends without a step of its own. The
    // write hooks see these values until the next call.
    setupGesperrt_ = aktiv(Stoerart::SetupGesperrt, sek);
    platteVoll_ = aktiv(Stoerart::PlatteVoll, sek);
    logVoll_ = aktiv(Stoerart::LogPlatteVoll, sek);
    geraeteStoeren(sek);
    if (pruefung_) pruefung_->schreibenGestoert(schreibenGestoert());
}

void Stoerlauf::geraeteStoeren(int64_t sek) {
    // The clock is moved once, when the fault begins, and is not moved back at its end.
    for (const auto& f : plan_.stoerungen)
        if (f.schritt && f.von == sek && uhr_) uhr_->verstellen(f.schritt);
    // Starts with every fault off, so what is no longer active disappears. The devices get the set
    // each second, even unchanged.
    Geraetestoerungen g;
    g.karteAbgezogen = aktiv(Stoerart::KarteAbgezogen, sek);
    g.relaisIgnoriertAus = aktiv(Stoerart::RelaisIgnoriertAus, sek);
    g.steckdoseIgnoriertAus = aktiv(Stoerart::SteckdoseIgnoriertAus, sek);
    g.steckdoseMeldetEin = aktiv(Stoerart::SteckdoseMeldetEin, sek);
    g.steckdoseStumm = aktiv(Stoerart::SteckdoseStumm, sek);
    g.skriptHaengt = aktiv(Stoerart::SkriptHaengt, sek);
    g.arduinoFlut = aktiv(Stoerart::ArduinoFlut, sek);
    g.fremdeDatagramme = aktiv(Stoerart::FremdeDatagramme, sek);
    if (geraete_) geraete_->stoerungen(g);
}

void Stoerlauf::logPruefen() {
    // No log write in this event means nothing to judge; the field may still rightly show the
    // result of an earlier one.
    if (!logGeschrieben_) return;
    const Anzeige& a = s_->trockenlauf().anzeige();
    const bool gesagt = a.sichtbar(BrauLog::Fehlerfeld) &&
                        a.text(BrauLog::Fehlerfeld).find("Brau-Log kann nicht geschrieben werden") != std::string::npos;
    if (!*logGeschrieben_ && !gesagt)
        pruefung_->melden("eine Zeile des Brau-Logs konnte nicht geschrieben werden (Platte voll), das rote Feld sagt \"" +
                          a.text(BrauLog::Fehlerfeld) + "\"");
    else if (*logGeschrieben_ && gesagt)
        pruefung_->melden("das rote Feld sagt, das Brau-Log könne nicht geschrieben werden, nachdem seine Zeile geschrieben wurde");
}

void Stoerlauf::dateiErsetzen(Stoerart a) {
    // The path is remembered so that dateiZurueck() clears the place that was replaced, even if
    // the program's path has changed by then.
    ersetzt_ = s_->trockenlauf().temperaturdatei();
    const Vorschaden v = a == Stoerart::DateiOrdner ? Vorschaden::Ordner
                         : a == Stoerart::DateiFifo ? Vorschaden::Fifo
                                                    : Vorschaden::Geraet;
    // Noted only on success; otherwise dateiZurueck() leaves the place alone.
    if (ersetzen(ersetzt_, v)) datei_ = a;
}

// What was put in place goes; the program makes the file anew.
void Stoerlauf::dateiZurueck() {
    // Without this test the program's own temperature file would be deleted.
    if (!datei_) return;
    std::error_code ec;
    // For the link to the device, this removes the link and not what it points to.
    fs::remove(ersetzt_, ec);
    datei_.reset();
}

std::vector<std::string> Stoerlauf::sensortexte(int64_t sek, const std::string& messwert) {
    // Comes before the sensor faults, so the board's telegrams carry the kettle's reading even
    // while the sensor is silent or sends rubbish.
    if (geraete_) geraete_->sekunde(sek, messwert);
    // The order of these tests decides when faults overlap: silence and a full disk win over a
    // flood, and a flood over wrong values.
    if (aktiv(Stoerart::SensorStumm, sek) || platteVoll_) return {};
    if (aktiv(Stoerart::SensorFlut, sek)) return std::vector<std::string>(150, messwert);
    if (aktiv(Stoerart::Sensor85, sek)) return {"85.0"};
    const size_t i = static_cast<size_t>(sek);
    // Takes the texts in turn by second: second 10 with 8 texts gives index 2, "999".
    if (aktiv(Stoerart::SensorAbsurd, sek)) return {Unmoeglich[i % Unmoeglich.size()]};
    if (aktiv(Stoerart::SensorMuell, sek)) return {Unlesbar[i % Unlesbar.size()]};
    return {messwert};
}

// The brewer's answers, drawn as the dialogs come; every dialog is a moment the state is
// looked at, before the brewer takes his time.
std::optional<Simantwort> Stoerlauf::antwort(std::string_view art, const std::string& text,
                                             const std::array<std::string, 4>* knoepfe) {
    // A dialog may come before angeschlossen(), when there is no loop yet; it then counts as time
    // 0.
    const uint64_t jetzt = schleife_ ? schleife_->jetzt() : 0;
    if (wache_) wache_->hoeren(jetzt);
    if (pruefung_) pruefung_->beobachten();
    pruefen();
    // Dialogs are told apart by pieces of their German text, and one that matches none gets Ok at
    // once in the last line. Rewording such a text in the program therefore changes the answers
    // drawn here.
    const auto enthaelt = [&](std::string_view teil) { return text.find(teil) != std::string::npos; };
    Zufall& z = antworten_;
    if (art == "Brauerruf") {
        // Wait first, then button: the draws share one generator, so adding, dropping or swapping
        // one changes the later answers of the same seed.
        const int64_t warten = wartezeit(z, {40, 40, 20}, {{0, 5}, {6, 60}, {61, 300}});
        static constexpr int Codes[] = {Ergebnis::Ja, Ergebnis::Nein, Ergebnis::Ok, Ergebnis::Abbruch};
        const int code = Codes[z.gewichtet({35, 20, 20, 25})];
        const uint64_t ab = jetzt + static_cast<uint64_t>(warten) * 1000;
        // Abbruch stands for the fourth button, whose label tells whether it forces the heating
        // off. It takes effect when the brewer answers: called at 60000 ms with a wait of 12
        // seconds, from 72000 ms.
        if (pruefung_ && code == Ergebnis::Abbruch && knoepfe) pruefung_->heizungszwang((*knoepfe)[3] == "Heizung Aus", ab);
        if (pruefung_ && code == Ergebnis::Ja) pruefung_->heizungszwang(false, ab);
        return Simantwort{{}, code, warten};
    }
    if (enthaelt("Einstellungen korrupt")) return Simantwort{{}, plan_.wiederherstellen ? Ergebnis::Ok : Ergebnis::Abbruch, 0};
    if (enthaelt("Programm wirklich beenden?")) {
        // From the planned end on, closing is confirmed at once, so the run can finish; before
        // that the brewer agrees in 40 of 100 cases.
        if (jetzt >= static_cast<uint64_t>(plan_.ende) * 1000) return Simantwort{{}, Ergebnis::Ok, 0};
        return Simantwort{{}, z.prozent(40) ? Ergebnis::Ok : Ergebnis::Abbruch, z.ganz(0, 20)};
    }
    if (enthaelt("Sekunden still; alle Ausgänge wurden ausgeschaltet"))
        return Simantwort{{}, z.prozent(70) ? Ergebnis::Ok : Ergebnis::Abbruch,
                          wartezeit(z, {30, 50, 20}, {{0, 0}, {1, 30}, {31, 300}})};
    if (enthaelt("Heizung scheint") || enthaelt("kein neuer Temperaturmesswert"))
        return Simantwort{{}, z.prozent(75) ? Ergebnis::Ok : Ergebnis::Abbruch,
                          wartezeit(z, {20, 50, 30}, {{0, 0}, {1, 30}, {31, 180}})};
    return Simantwort{{}, Ergebnis::Ok, 0};
}

void Stoerlauf::vorAktion(const Simaktion& a) {
    if (pruefung_) pruefung_->vorAktion(a);
}

void Stoerlauf::nachAktion(const Simaktion& a, bool ausgefuehrt) {
    if (pruefung_) pruefung_->nachAktion(a, ausgefuehrt);
}

void Stoerlauf::eigenesEreignis() {
    if (waechter_) waechter_->eigenes();
}

// Does nothing after a violation, as the run is already judged. Otherwise the loop goes on for
// Nachlauf after the program's end, so that events still due are checked too.
void Stoerlauf::beendet() {
    if (!pruefung_ || meldung_) return;
    pruefung_->programmende();
    schleife_->laufe(Nachlauf);
    pruefen();
}

// The program stands still until mid-second `bis`; its guardian acts when the heartbeat
// limit runs out meanwhile.
void Stoerlauf::stehen(int64_t bis) {
    const uint64_t von = schleife_->jetzt(), ende = static_cast<uint64_t>(bis) * 1000 + 500;
    // Brings the guardian up to date before faellig() is asked for the time it would act.
    wache_->hoeren(von);
    // Standing from 10500 to 14500 ms with the guardian due at 13000, the loop first stands until
    // 13000, the guardian switches off, and then it stands for the rest. Due at 14500 or later, it
    // does not act here.
    if (const auto aus = wache_->faellig(); aus && *aus < ende) {
        schleife_->stehen(*aus);
        wache_->stillstand();
        pruefung_->waechterAus();
    }
    schleife_->stehen(ende);
    wache_->gestanden();
    pruefung_->gestanden(ende - von);
}

// Killed: the program sends nothing any more, its guardian switches everything off, and
// the run ends with it.
void Stoerlauf::sterben() {
    // A plan with more than one death lets only the first take effect.
    if (tot_) return;
    wache_->tod(schleife_->jetzt());
    s_->trockenlauf().relaisausgabe().sperren();
    tot_ = true;
    pruefung_->programmende();
    pruefen();
    // Empty text ends the run without a violation line; if pruefen() has just found one, it has
    // already handed over its own.
    abbrechen_(std::string());
}

void Stoerlauf::pruefen() {
    // Only the first violation is reported, however often this is called.
    if (meldung_ || !pruefung_ || !pruefung_->verletzung()) return;
    const auto& v = *pruefung_->verletzung();
    // A violation at 12345 ms reads as second 12.345 here, while the trace line below carries the
    // whole second, 12.
    meldung_ = "Samen " + std::to_string(plan_.samen) + ", Sekunde " +
               festkomma(static_cast<double>(v.zeitpunkt) / 1000.0, 3) + ": " + v.text;
    std::string zeile;
    JsonZeile z(zeile);
    z.ganzzahl("t", static_cast<long long>(v.zeitpunkt / 1000)).text("Verletzung", v.text);
    z.schliessen();
    abbrechen_(zeile);
}

// The temporary installation's folder differs from run to run; the trace must not.
std::string Stoerlauf::spurtext(std::string text) {
    const std::string ort = installation_.string();
    // An empty folder name would match at every position and the loop below would not end.
    if (ort.empty()) return text;
    // The search goes on 12 characters later, the length of the word put in, so the replacement
    // itself is not searched again.
    for (size_t p = text.find(ort); p != std::string::npos; p = text.find(ort, p + 12)) text.replace(p, ort.size(), "INSTALLATION");
    return text;
}

}  // namespace sudlino
