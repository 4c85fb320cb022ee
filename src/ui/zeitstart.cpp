/*
 * Arms a brew start for a chosen moment, counts down to it, and then hands over to the process,
 * directly or after a lead time. A plan comes from the window through Ok() or from the kept file
 * through Wiederaufnehmen(), and both go through scharfSchalten(). Timerschritt() compares the
 * clock with ziel() and calls ausloesen(), which passes the wait to the process's Timer3. The file
 * stays until entschaerfen() removes it, so a program restart can pick up either phase. The last
 * part lets a dry run work the same window by control name.
 */
#include "ui/zeitstart.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "base/textdatei.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {
// Also the first line of the kept file, so DatumZeit::lese must be able to read back whatever this
// writes.
constexpr const char* Format = "dd.mm.yyyy hh:nn:ss";

// The date of `datum` with the time of day of `zeit`.
DatumZeit mitZeit(DatumZeit datum, const DatumZeit& zeit) {
    datum.stunde = zeit.stunde;
    datum.minute = zeit.minute;
    datum.sekunde = zeit.sekunde;
    datum.millisekunde = zeit.millisekunde;
    return datum;
}

// A lead time as the window takes it: a whole number 0 … 99.
std::optional<int> vorlaufZahl(std::string_view text) {
    const auto n = alsGanzzahl(text);
    if (!n || *n < 0 || *n > 99) return std::nullopt;
    return static_cast<int>(*n);
}

std::string zweistellig(int64_t v) { return (v < 10 ? "0" : "") + ganzzahlText(v); }
}  // namespace

std::string zeitstartplanText(const Zeitstartplan& p) {
    return p.zeitpunkt.text(Format) + "\r\n" + ganzzahlText(p.vorlauf) + "\r\n" + ganzzahlText(p.sensor) + "\r\n";
}

std::optional<Zeitstartplan> zeitstartplanLesen(std::string_view inhalt, std::string* grund) {
    // The caller may pass no place for the reason, hence the null check. The result converts to an
    // empty plan.
    const auto beschaedigt = [&](const char* warum) {
        if (grund) *grund = warum;
        return std::nullopt;
    };
    const auto zeilen = zerlegeZeilen(inhalt);
    // Further lines are ignored; only a missing one makes the file incomplete.
    if (zeilen.size() < 3) return beschaedigt("unvollständig");
    const auto zeitpunkt = DatumZeit::lese(zeilen[0]);
    if (!zeitpunkt) return beschaedigt("kein gültiger Zeitpunkt");
    const auto vorlauf = vorlaufZahl(zeilen[1]);
    if (!vorlauf) return beschaedigt("Vorlaufzeit nicht 0 … 99");
    const auto sensor = alsGanzzahl(zeilen[2]);
    if (!sensor || *sensor < 0 || *sensor > 3) return beschaedigt("Sensorstart nicht 0 … 3");
    return Zeitstartplan{*zeitpunkt, *vorlauf, static_cast<int>(*sensor)};
}

// Whole days, then the time of day of the rest; a span at exactly n days shows n days.
std::string countdownText(int64_t ms) {
    // Parts of a second are cut off, so 999 ms already reads as zero. For 93784000 ms there are
    // 93784 s: 1 day, then 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, giving
    // "1:02:03:04".
    const int64_t s = std::max<int64_t>(ms, 0) / 1000;
    return ganzzahlText(s / 86400) + ":" + zweistellig(s / 3600 % 24) + ":" + zweistellig(s / 60 % 60) + ":" +
           zweistellig(s % 60);
}

// The sensor choice and the lead time text are references to values kept elsewhere. Ok() and
// Wiederaufnehmen() write them, so they must outlive this object.
Zeitstart::Zeitstart(Schleife& schleife, const Uhr& uhr, Prozess& prozess, Anzeige& anzeige, Meldungen& meldungen,
                     const Installation& inst, Fenstertitel& titel, int& sensorstartwahl, std::string& vorlaufzeit,
                     Steuerbefehle& befehle)
    : TimerTimer(schleife, "TimerTimer", 1000, false),
      uhr_(uhr), prozess_(prozess), anzeige_(anzeige), meldungen_(meldungen), inst_(inst), titel_(titel),
      sensorstartwahl_(sensorstartwahl), vorlaufzeit_(vorlaufzeit) {
    TimerTimer.setzeHandler([this] { Timerschritt(); });
    befehle.beiKlick(Steuer::BitBtn16, [this] { Oeffnen(); });
    // Stop disarms; the delayed restart's own Stop ends the armed start as well.
    prozess.haken.gestoppt.verbinden([this] { entschaerfen(); });
    // So does any fresh start (a remote "s", the queue): left armed, the armed moment
    // would stop the running brew and start it again at rest 1.
    prozess.haken.frischGestartet.verbinden([this] {
        // With neither countdown nor lead time running there is nothing to undo, and an ordinary
        // start must leave buttons, title and file alone. Timer3 is asked as well because scharf()
        // is already false during the lead time.
        if (!scharf() && !prozess_.Timer3.aktiv()) return;
        entschaerfen();
        anzeige_.verbergen(Steuer::Label136);
        // scharfSchalten() locked these buttons, and entschaerfen() does not release them.
        for (const Steuer s : {Steuer::BitBtn1, Steuer::BitBtn2, Steuer::BitBtn17}) anzeige_.setzeAktiv(s, true);
    });
}

std::filesystem::path Zeitstart::datei() const { return inst_.pfad(Timerstartdatei); }

void Zeitstart::Oeffnen() {
    // A choice of 0 clears all three boxes; 2 sets only the second.
    for (int i = 0; i < 3; ++i) fenster.sensor[static_cast<size_t>(i)] = sensorstartwahl_ == i + 1;
    fenster.vorlauf = vorlaufzeit_;
    // While the window's mark is set, the pickers keep the chosen moment; otherwise they begin at
    // the present time.
    if (!fenster.aktiv) fenster.datum = fenster.zeit = uhr_.jetzt();
    fenster.offen = true;
    fensterGeaendert();
}

void Zeitstart::SensorKlick(int n) {
    // Clearing a box needs no further work, since having no sensor chosen is allowed. Only a newly
    // set box clears the other two.
    if (n < 1 || n > 3 || !fenster.sensor[static_cast<size_t>(n - 1)]) return;
    for (int i = 1; i <= 3; ++i)
        if (i != n) fenster.sensor[static_cast<size_t>(i - 1)] = false;
    fensterGeaendert();
}

void Zeitstart::VorlaufVerlassen() {
    if (vorlaufZahl(fenster.vorlauf)) return;
    fenster.vorlauf = "10";
    fensterGeaendert();
    meldungen_.hinweis("Unerlaubte Eingabe!", 300, 300);
}

void Zeitstart::Ok() {
    fenster.offen = false;
    fenster.aktiv = true;
    fensterGeaendert();
    const DatumZeit zeitpunkt = mitZeit(fenster.datum, fenster.zeit);
    // Both pickers then carry the full moment, each with the date and the time of day.
    fenster.datum = fenster.zeit = zeitpunkt;
    sensorstartwahl_ = 0;
    for (int i = 0; i < 3; ++i)
        if (fenster.sensor[static_cast<size_t>(i)]) sensorstartwahl_ = i + 1;
    vorlaufzeit_ = fenster.vorlauf;
    // The lead time was checked when its field was left; a text that slipped past counts as 10.
    scharfSchalten({zeitpunkt, vorlaufZahl(vorlaufzeit_).value_or(10), sensorstartwahl_});
}

void Zeitstart::Abbruch() {
    fenster.aktiv = false;
    fenster.offen = false;
    fensterGeaendert();
}

// Takes over the plan and puts process, buttons and display into the armed state. The running
// TimerTimer is what scharf() reports.
void Zeitstart::scharfSchalten(const Zeitstartplan& plan) {
    plan_ = plan;
    prozess_.zeitstartScharf = true;
    for (const Steuer s : {Steuer::BitBtn1, Steuer::BitBtn2, Steuer::BitBtn17}) anzeige_.setzeAktiv(s, false);
    anzeige_.setzeBild(Steuer::Image5, "Graphics\\Automatik-timer.bmp");
    TimerTimer.starten();
    // Kept for a restart of the program; a start that cannot be kept still runs.
    schreibeBytes(datei(), zeitstartplanText(plan_));
}

// Takes the later of the chosen moment and today's same time of day. If the moment was yesterday
// at 06:00 and it is now 05:00, the start falls at 06:00 today; at 07:00 it is due at once. A
// moment tomorrow stays tomorrow.
int64_t Zeitstart::ziel() const {
    const DatumZeit heute = mitZeit(uhr_.jetzt(), plan_.zeitpunkt);
    return std::max(plan_.zeitpunkt.alsMillisekunden(), heute.alsMillisekunden());
}

void Zeitstart::Timerschritt() {
    // Moves the time picker's value to today's date and keeps its time of day.
    fenster.zeit = mitZeit(uhr_.jetzt(), fenster.zeit);
    const int64_t jetzt = uhr_.jetzt().alsMillisekunden();
    const int64_t bis = ziel();
    anzeige_.setzeText(Steuer::Label136, countdownText(bis - jetzt));
    anzeige_.zeigen(Steuer::Label136);
    if (jetzt < bis) return;
    // Seconds become milliseconds, so a lead of 10 gives 10000.
    ausloesen(plan_.vorlauf * int64_t{1000});
}

// The moment has come: the sensor script, then the process after the lead time.
void Zeitstart::ausloesen(int64_t vorlaufMs) {
    // The script starts before the wait, so it has the lead time to run before the process begins.
    if (plan_.sensor >= 1 && plan_.sensor <= 3) sensorStarten(plan_.sensor);
    TimerTimer.stoppen();
    anzeige_.verbergen(Steuer::Label136);
    // Without a lead left the process starts directly, and Timer3 is never given an interval of
    // zero or less.
    if (vorlaufMs <= 0) {
        prozess_.VerzoegerterNeustart();
        return;
    }
    prozess_.Timer3.setzeIntervall(vorlaufMs);
    prozess_.Timer3.starten();
}

// Ends both phases, the countdown and the lead time, and drops the kept file so that a later
// program start does not arm it again.
void Zeitstart::entschaerfen() {
    TimerTimer.stoppen();
    prozess_.Timer3.stoppen();
    prozess_.zeitstartScharf = false;
    fenster.aktiv = false;
    titel_.setzeZusatz("");
    titel_.titelSetzen();
    std::error_code ec;
    // The error code form does not throw, and the file is often absent because every Stop comes
    // through here.
    std::filesystem::remove(datei(), ec);
}

// Set sensorStarten before calling this, because a start caught within its lead time runs the
// script from here; the default function does nothing.
void Zeitstart::Wiederaufnehmen() {
    Lesefehler fehler;
    const auto bytes = leseDatei(datei(), Timerstartgrenze, &fehler);
    // No file is the normal case of nothing armed, so it passes silently. Other read errors are
    // told below.
    if (!bytes && fehler.art == Lesefehler::Art::NichtLesbar && fehler.nummer == ENOENT) return;
    std::string grund = fehler.grund;
    const auto plan = bytes ? zeitstartplanLesen(*bytes, &grund) : std::nullopt;
    if (!plan) {
        // A start the brewer armed must not vanish without a word; the file goes, so it is told once.
        std::error_code ec;
        std::filesystem::remove(datei(), ec);
        meldungen_.hinweis("Zeitgesteuerter Start konnte nicht wiederhergestellt werden: " +
                           (bytes ? std::string(Timerstartdatei) + ": " + grund : grund));
        return;
    }
    const int64_t jetzt = uhr_.jetzt().alsMillisekunden();
    const int64_t moment = plan->zeitpunkt.alsMillisekunden();
    const int64_t vorlaufMs = plan->vorlauf * int64_t{1000};
    // With a moment of 06:00:00 and a lead of 10 s there are three cases. At 05:59:00 the start is
    // armed again. At 06:00:04 it fires with the remaining 6000 ms, and at 06:00:10 with 0, so at
    // once. At 06:00:11 it counts as missed.
    if (moment > jetzt) {
        fenster.aktiv = true;
        fenster.datum = fenster.zeit = plan->zeitpunkt;
        sensorstartwahl_ = plan->sensor;
        vorlaufzeit_ = ganzzahlText(plan->vorlauf);
        scharfSchalten(*plan);
        titel_.setzeZusatz("Zeitstart " + plan->zeitpunkt.text(Format));
        titel_.titelSetzen();
    } else if (jetzt - moment <= vorlaufMs) {
        // Ended within the lead time: the rest of it still runs.
        scharfSchalten(*plan);
        // Arming comes first because ausloesen() reads the sensor from plan_.
        ausloesen(vorlaufMs - (jetzt - moment));
    } else {
        std::error_code ec;
        std::filesystem::remove(datei(), ec);
        meldungen_.hinweis("Zeitgesteuerter Start vom " + plan->zeitpunkt.text(Format) + " wurde verpasst");
    }
}

// ---------------------------------------------------------------- the dry run

namespace {
// Sensor1 to Sensor3 must stay adjacent and in this order, since the box index is computed from
// their distance.
enum class Teil { Datum, Zeit, Vorlauf, Sensor1, Sensor2, Sensor3, Ok, Abbruch, Merker };
struct Fensterteil {
    std::string_view name;
    Teil teil;
    Handlung handlung;  // what it takes; the mark only shows
};
constexpr Fensterteil Fensterteile[] = {
    {"DateTimePicker1", Teil::Datum, Handlung::Text}, {"DateTimePicker2", Teil::Zeit, Handlung::Text},
    {"Edit2", Teil::Vorlauf, Handlung::Text},         {"CheckBox1", Teil::Sensor1, Handlung::Klick},
    {"CheckBox2", Teil::Sensor2, Handlung::Klick},    {"CheckBox3", Teil::Sensor3, Handlung::Klick},
    {"BitBtn1", Teil::Ok, Handlung::Klick},           {"BitBtn2", Teil::Abbruch, Handlung::Klick},
    {"Label5", Teil::Merker, Handlung::Wert}};

// The pointer leads into the constant table and stays valid; null means an unknown name.
const Fensterteil* fensterteil(std::string_view name) {
    for (const auto& t : Fensterteile)
        if (t.name == name) return &t;
    return nullptr;
}

std::string zitiert(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

bool Zeitstart::kennt(std::string_view name) const { return fensterteil(name) != nullptr; }

// An empty result means the control exists and takes this action. The mark is refused for every
// action.
std::optional<std::string> Zeitstart::unpassend(Handlung h, std::string_view name) const {
    const Fensterteil* t = fensterteil(name);
    if (!t) return zitiert(name) + " ist kein Steuerelement von Timer";
    if (t->teil == Teil::Merker || t->handlung != h) return zitiert(name) + " nimmt das nicht an";
    return std::nullopt;
}

// Returns the reason for a refusal, or nothing on success. The check by unpassend() comes first,
// so the lookups below cannot yield null.
std::optional<std::string> Zeitstart::ausfuehren(Handlung h, std::string_view name, const std::string& wert) {
    if (auto warum = unpassend(h, name)) return warum;
    if (!fenster.offen) return std::string("Timer ist nicht offen");
    switch (fensterteil(name)->teil) {
        case Teil::Datum:
        case Teil::Zeit: {
            const bool datum = fensterteil(name)->teil == Teil::Datum;
            const DatumZeit bisher = datum ? fenster.datum : fenster.zeit;
            // Only half of the moment is typed, so the other half is filled in from the old value
            // before parsing. A failed parse leaves the field as it was.
            const auto neu = DatumZeit::lese(datum ? wert + " " + bisher.text("hh:nn:ss") : bisher.text("dd.mm.yyyy ") + wert);
            if (!neu) return zitiert(wert) + (datum ? " ist kein Datum dd.mm.yyyy" : " ist keine Uhrzeit hh:nn:ss");
            (datum ? fenster.datum : fenster.zeit) = *neu;
            break;
        }
        case Teil::Vorlauf:
            fenster.vorlauf = wert;
            // Leaving the field is part of the entry here: a text outside 0 to 99 becomes "10"
            // with a hint, and the action still counts as done.
            VorlaufVerlassen();
            break;
        case Teil::Sensor1:
        case Teil::Sensor2:
        case Teil::Sensor3: {
            // For CheckBox3 the enum values are 5 and 3, so n = 5 - 3 + 1 = 3.
            const int n = static_cast<int>(fensterteil(name)->teil) - static_cast<int>(Teil::Sensor1) + 1;
            // SensorKlick() expects the box's new state, so it is flipped beforehand.
            fenster.sensor[static_cast<size_t>(n - 1)] = !fenster.sensor[static_cast<size_t>(n - 1)];
            SensorKlick(n);
            break;
        }
        case Teil::Ok: Ok(); break;
        case Teil::Abbruch: Abbruch(); break;
        case Teil::Merker: break;
    }
    return std::nullopt;
}

// An unknown name writes nothing. The mark can be read even with the window closed, but it is
// never reported as visible.
void Zeitstart::beobachten(std::string_view name, Zustandsschreiber& aus) const {
    const Fensterteil* t = fensterteil(name);
    if (!t) return;
    switch (t->teil) {
        case Teil::Datum: aus.text("Text", fenster.datum.text("dd.mm.yyyy")); break;
        case Teil::Zeit: aus.text("Text", fenster.zeit.text("hh:nn:ss")); break;
        case Teil::Vorlauf: aus.text("Text", fenster.vorlauf); break;
        case Teil::Merker: aus.text("Text", fenster.aktiv ? "true" : "false"); break;
        default: break;
    }
    aus.flag("sichtbar", fenster.offen && t->teil != Teil::Merker);
    aus.flag("aktiv", fenster.offen);
    if (t->teil >= Teil::Sensor1 && t->teil <= Teil::Sensor3)
        aus.flag("Haken", fenster.sensor[static_cast<size_t>(static_cast<int>(t->teil) - static_cast<int>(Teil::Sensor1))]);
}

}  // namespace sudlino
