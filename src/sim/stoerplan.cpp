/*
 * Turns a seed into the complete plan of a fault brew. zieheStoerplan gives each subject its own
 * branch of the seed's generator and draws recipe, settings, devices and kettle first, because
 * their estimated duration sets the second at which the brewer closes the program. Whatever has a
 * time in the run (kettle failures, clicks, fault windows, the tick near its wrap) is drawn after
 * that end and measured against it. The helpers take the generator by reference and advance it, so
 * the order of their draws is part of what a seed means. The remaining functions name faults and
 * damage for the trace and produce the bytes of damaged files.
 */
#include "sim/stoerplan.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/steuer.h"
#include "base/textdatei.h"
#include "base/zahltext.h"
#include "sim/zufall.h"

namespace sudlino {

namespace {

using S = Steuer;

// Separate streams, so a change to one part of the drawing leaves the others as they were.
enum Zweck : uint64_t {
    // The values are the arguments of zweig, so a new purpose belongs at the end; inserting one
    // earlier renumbers the later ones and gives existing seeds other plans.
    RezeptZweck = 1, EinstellungsZweck, KesselZweck, UhrZweck, AktionsZweck, StoerZweck, SchadenZweck, GeraeteZweck,
    GeraetestoerZweck
};

// Covers an empty text, umlauts, quotation marks, a long text, and a semicolon, the character
// beschaedigt also takes as the separator before a value.
const std::vector<std::string> Meldetexte = {
    "", "Jod-Probe", "Hopfen geben", "Läutern: \"Vorderwürze\"; Nachguss 78 °C",
    "Malz einmaischen, Rührwerk prüfen, Thermometer eintauchen, Deckel auflegen und die Pumpe "
    "entlüften, bevor die nächste Rast beginnt"};

// The weights add up to 100 and so read as percentages; their positions must match the case
// numbers.
std::string rastTyp(Zufall& z) {
    switch (z.gewichtet({50, 25, 25})) {
        case 0: return std::string(RastTyp::Ueber);
        case 1: return std::string(RastTyp::Unabhaengig);
        default: return std::string(RastTyp::Unter);
    }
}

// Favours 35 to 78 degrees with 45 of 100, but also reaches targets near freezing and, with 10 of
// 100, 101 to 110, which boiling water cannot reach; geschaetzteDauer caps those at 100.
int64_t solltemp(Zufall& z) {
    switch (z.gewichtet({45, 20, 15, 10, 10})) {
        case 0: return z.ganz(35, 78);
        case 1: return z.ganz(79, 100);
        case 2: return z.ganz(20, 34);
        case 3: return z.ganz(0, 19);
        default: return z.ganz(101, 110);
    }
}

// The number carries no unit. With hours it is 0 or 1, so that ten rests cannot fill days; with
// minutes a fifth of the rests are zero rests on purpose and the rest go up to 60.
int64_t solldauer(Zufall& z, bool stunden) {
    if (stunden) return z.ganz(0, 1);
    switch (z.gewichtet({20, 40, 30, 10})) {
        case 0: return 0;
        case 1: return z.ganz(1, 5);
        case 2: return z.ganz(6, 20);
        default: return z.ganz(21, 60);
    }
}

// 1 … 10 enabled rests in any of the ten rows (sometimes none), every start mode, zero
// rests, brewer calls; the rows that are off carry values too, which must not count.
Rastplan zieheRezept(Zufall& z, bool stunden) {
    Rastplan p;
    std::array<int, Rastplan::Anzahl> reihen{};
    for (int i = 0; i < Rastplan::Anzahl; ++i) reihen[static_cast<size_t>(i)] = i + 1;
    // Shuffles the row numbers from the back, swapping each place with one at or before it. The
    // first `anzahl` entries are then distinct random rows: if the array begins 4, 9, 1 and
    // `anzahl` is 2, rows 4 and 9 are switched on below.
    for (size_t i = reihen.size() - 1; i > 0; --i)
        std::swap(reihen[i], reihen[static_cast<size_t>(z.ganz(0, static_cast<int64_t>(i)))]);
    const int64_t anzahl = z.prozent(3) ? 0 : z.ganz(1, Rastplan::Anzahl);
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        Rast& r = p[n];
        r.RastName = "Rast " + std::to_string(n);
        r.Solltemp = std::to_string(solltemp(z));
        r.Solldauer = std::to_string(solldauer(z, stunden));
        r.RastTyp = rastTyp(z);
        r.Brauerruf = z.prozent(30);
        r.RastMelde = z.eines(Meldetexte);
        r.Ruehrwerk = z.prozent(50);
        r.RWEin = std::to_string(z.ganz(0, 120));
        r.RWAus = std::to_string(z.ganz(0, 120));
        for (int* zf : {&r.ZF_HA, &r.ZF_RA, &r.ZF_RE}) *zf = z.prozent(15) ? static_cast<int>(z.ganz(1, 10)) : 0;
    }
    for (int64_t i = 0; i < anzahl; ++i) p[reihen[static_cast<size_t>(i)]].Rastwahl = true;
    return p;
}

// Bounds and step are in tenths. With 10, 40, 5 the draw is 0 to 6; a 3 gives 10 + 5 * 3 = 25,
// that is 2.5. `bis` itself is reached only if the span is a multiple of the step.
std::string zehntel(Zufall& z, int64_t von, int64_t bis, int64_t schritt) {
    return festkomma(static_cast<double>(von + schritt * z.ganz(0, (bis - von) / schritt)) / 10.0, 1);
}

std::string flag(Zufall& z, int prozentAn) { return z.prozent(prozentAn) ? "1" : "0"; }

// Settings a brewer changes: the third relay's role, the heater's ways, the supervision,
// the stirrer coupling, the log, the boil; each a value its line accepts.
std::vector<Simeinstellung> zieheEinstellungen(Zufall& z, bool stunden, uint64_t samen) {
    const std::vector<std::string> abstaende = {"0 Sekunden", "5 Sekunden", "10 Sekunden", "30 Sekunden", "1 Minute"};
    return {
        {"46", z.prozent(50) ? "Kühlung" : "Pumpe"},
        {"49", stunden ? "Stunden" : "Minuten"},
        {"114", flag(z, 30)},
        {"115", flag(z, 85)},
        {"116", flag(z, 70)},
        {"117", flag(z, 70)},
        {"118", flag(z, 70)},
        {"119", flag(z, 85)},
        {"120", zehntel(z, 10, 40, 5)},
        {"121", zehntel(z, 10, 40, 5)},
        {"122", flag(z, 50)},
        {"58", flag(z, 25)},
        {"59", flag(z, 25)},
        {"60", z.eines(abstaende)},
        {"61", z.eines(abstaende)},
        {"57", flag(z, 70)},
        {"39", zehntel(z, 0, 30, 5)},
        {"47", zehntel(z, 0, 30, 5)},
        {"62", z.prozent(80) ? "99" : std::to_string(z.ganz(90, 110))},
        {"123", "Stoerung " + std::to_string(samen % 1000)},
    };
}

// The channels beside the kettle and the settings that put them to use: a KMTronic card,
// smart plugs for some outputs, switch scripts, the board as the temperature source
// (at its own address: a broadcast address trusts the whole network).
Geraetewahl zieheGeraete(Zufall& z, std::vector<Simeinstellung>& einst) {
    // Appends to the list from zieheEinstellungen, and the line numbers added here do not occur
    // there, so no setting is given twice. The four draws are independent: a brew can have several
    // kinds of device, and about 46 of 100 have none (0.8 * 0.8 * 0.85 * 0.85).
    Geraetewahl g;
    g.karte = z.prozent(20);
    g.steckdosen = z.prozent(20);
    g.skripte = z.prozent(15);
    g.arduino = z.prozent(15);
    if (g.karte) einst.insert(einst.end(), {{"2", "1"}, {"12", "KMTronic"}});
    if (g.steckdosen) {
        einst.push_back({"4", "1"});
        einst.push_back({"84", "1"});
        for (const char* zeile : {"85", "86", "87"}) einst.push_back({zeile, flag(z, 50)});
    }
    if (g.skripte) einst.push_back({"5", "1"});
    if (g.arduino) {
        einst.insert(einst.end(), {{"77", "ARDUINO"}, {"81", Stoergeraete::Board}});
        if (z.prozent(50)) einst.push_back({"6", "1"});
    }
    return g;
}

// Faults of the devices the brew uses, and of its clock and its log's disk.
std::vector<Stoerfenster> zieheGeraetestoerungen(Zufall& z, const Geraetewahl& g, int64_t ende) {
    // These three need no device, so they are the whole choice when `geraete` stays empty; the
    // emptiness test below also keeps eines from drawing out of an empty list.
    const std::vector<Stoerart> immer = {Stoerart::LogPlatteVoll, Stoerart::Uhrsprung, Stoerart::Sommerzeit};
    std::vector<Stoerart> geraete;
    if (g.karte) geraete.insert(geraete.end(), {Stoerart::KarteAbgezogen, Stoerart::RelaisIgnoriertAus});
    if (g.steckdosen)
        geraete.insert(geraete.end(), {Stoerart::SteckdoseIgnoriertAus, Stoerart::SteckdoseMeldetEin, Stoerart::SteckdoseStumm});
    if (g.skripte) geraete.push_back(Stoerart::SkriptHaengt);
    if (g.arduino) geraete.insert(geraete.end(), {Stoerart::ArduinoFlut, Stoerart::FremdeDatagramme});
    std::vector<Stoerfenster> f;
    for (int64_t i = z.ganz(0, 3); i > 0; --i) {
        Stoerfenster s;
        // The devices a brew uses meet their faults most of the time.
        s.art = !geraete.empty() && z.prozent(75) ? z.eines(geraete) : z.eines(immer);
        // The upper bound is held at 1 so that the range stays valid for a very short run. A
        // window may reach beyond `ende`.
        s.von = z.ganz(1, std::max<int64_t>(1, ende - 1));
        s.bis = s.von + (z.prozent(50) ? z.ganz(3, 60) : z.ganz(61, 1200));
        // A flood is cut to 1 to 10 seconds, replacing the length drawn just before, which is
        // still taken from the stream.
        if (s.art == Stoerart::ArduinoFlut) s.bis = s.von + z.ganz(1, 10);
        if (s.art == Stoerart::Uhrsprung) s.schritt = (z.prozent(50) ? 1 : -1) * z.ganz(1, 12) * 3600000;
        if (s.art == Stoerart::Sommerzeit) s.schritt = z.prozent(50) ? 3600000 : -3600000;
        // Only the two clock kinds have a nonzero `schritt`. Setting a clock is a moment, not a
        // state, so their window is the single second `von`.
        if (s.schritt) s.bis = s.von + 1;
        f.push_back(s);
    }
    return f;
}

// `ausfall` and `klemmt` keep their defaults here, since their times depend on the end of the run,
// which is not known yet. The start may be as high as 75 degrees and so above the target of a
// rest.
Kesselparameter zieheKessel(Zufall& z) {
    Kesselparameter k;
    k.leistung = static_cast<double>(z.eines(std::vector<int>{1500, 2000, 2500, 3000, 3500, 5000}));
    k.liter = static_cast<double>(z.ganz(5, 40));
    k.start = static_cast<double>(z.ganz(8, 75));
    k.umgebung = static_cast<double>(z.ganz(12, 25));
    k.verlust = static_cast<double>(z.ganz(3, 20));
    k.kuehlung = static_cast<double>(z.eines(std::vector<int>{500, 1000, 2000, 3000}));
    k.verzoegerung = static_cast<double>(z.ganz(0, 20));
    return k;
}

// Heating to the highest target and every rest's time, so the brewer closes the program
// before, around or after the end of the brew.
int64_t geschaetzteDauer(const Rastplan& p, const Kesselparameter& k, bool stunden) {
    // Starting from the kettle's own temperature keeps the heating time from going negative when
    // every target lies below it.
    double hoechste = k.start, dauer = 0;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        if (!p[n].Rastwahl) continue;
        hoechste = std::max(hoechste, std::min(100.0, static_cast<double>(p[n].solltempZahl())));
        dauer += p[n].solldauerZahl() * 60.0 * (stunden ? 60 : 1);
    }
    // Energy divided by power, with losses left out; the factor 1.3 and the 300 seconds make up
    // for them roughly. The floor of 500 keeps the divisor away from zero. Two rests of 30 and 10
    // minutes add 40 * 60 = 2400 seconds to the heating.
    const double heizen = (hoechste - k.start) * k.liter * Kessel::Waermekapazitaet / std::max(k.leistung, 500.0);
    return static_cast<int64_t>(heizen * 1.3 + dauer) + 300;
}

// Collects the brewer's actions in the order they are drawn and sorts them by time only in fertig.
// Times are clamped to 1 to `ende`, so follow-ups may be drawn past the end without a check. It
// keeps a reference to the generator, which must outlive it.
class Aktionsplan {
public:
    Aktionsplan(Zufall& z, int64_t ende) : z_(z), ende_(ende) {}

    void klick(int64_t s, Steuer st) { neu(s, "S:klick:", name(st), Handlung::Klick, ""); }
    void text(int64_t s, Steuer st, std::string wert) { neu(s, "S:text:", name(st), Handlung::Text, std::move(wert)); }
    void wert(int64_t s, Steuer st, int64_t w) { neu(s, "S:wert:", name(st), Handlung::Wert, std::to_string(w)); }
    // Has no control, only the command; Stoerpruefung::nachAktion recognises the close request by
    // this text.
    void schliessen(int64_t s) { aktionen_.push_back({std::clamp<int64_t>(s, 1, ende_), std::string(Schliessbefehl), {}, {}, {}}); }

    // One thing the brewer does around second s, often with its follow-up.
    void episode(int64_t s) {
        // The weights add up to 64, not 100: a pause has 16 of 64, a quarter. Twelve weights
        // belong to twelve cases, so a new episode needs an entry in both. An episode is drawn
        // without knowing the state of the process at second s; its clicks may meet a running,
        // paused or stopped one.
        switch (z_.gewichtet({16, 5, 6, 5, 8, 6, 5, 3, 3, 3, 2, 2})) {
            case 0: {  // pause, mostly resumed
                klick(s, S::BitBtn2);
                // A resume drawn past the end is clamped to `ende`: with an end of 1000, a pause
                // at 700 and a delay of 900 it falls on 1000, just before the final close.
                if (z_.prozent(80)) klick(s + z_.ganz(5, 900), S::BitBtn1);
                break;
            }
            case 1:  // stop, sometimes started again
                klick(s, S::BitBtn3);
                if (z_.prozent(60)) klick(s + z_.ganz(5, 120), S::BitBtn1);
                break;
            case 2:  // a rest jump, once or twice
                // BitBtn5 jumps forward and BitBtn4 back, as Stoerpruefung::nachAktion treats
                // them. The loop adds the later click first; the sorting in fertig puts them
                // right.
                for (int64_t i = z_.ganz(1, 2); i > 0; --i) klick(s + i, z_.prozent(65) ? S::BitBtn5 : S::BitBtn4);
                break;
            case 3:  // a minute more or less, pressed a few times
                // BitBtn6 adds a minute and BitBtn7 takes one, matching the 60000 ms by which
                // Stoerpruefung::nachAktion moves a rest's due time. Several presses can fall in
                // the same second.
                for (int64_t i = z_.ganz(1, 3); i > 0; --i) klick(s + z_.ganz(0, 2), z_.prozent(45) ? S::BitBtn6 : S::BitBtn7);
                break;
            case 4: handbetrieb(s); break;
            case 5: handschalten(s); break;
            case 6: einstellung(s); break;
            case 7: schliessen(s); break;
            case 8: klick(s, S::Button1); break;  // the alarm mode
            case 9: wert(s, S::UpDown2, z_.ganz(20, 99)); break;  // the target nudge
            case 10: simulation(s); break;
            default: klick(s, S::BitBtn1); break;
        }
    }

    std::vector<Simaktion> fertig() && {
        // The sort has to be stable. Entries with the same second keep the order in which they
        // were added, which leaves the recipe's loading first and the final close last even when
        // clamping moved other actions onto second 1 or `ende`.
        std::stable_sort(aktionen_.begin(), aktionen_.end(),
                         [](const Simaktion& a, const Simaktion& b) { return a.sekunde < b.sekunde; });
        return std::move(aktionen_);
    }

private:
    void neu(int64_t s, std::string_view art, std::string_view name, Handlung h, std::string wert) {
        // The command is put together before `wert` is moved into the entry. UpDown2 with 45 gives
        // "S:wert:UpDown2=45", while a click ends with the name of its control.
        std::string befehl = std::string(art) + std::string(name);
        if (h != Handlung::Klick) befehl += "=" + wert;
        aktionen_.push_back({std::clamp<int64_t>(s, 1, ende_), std::move(befehl), std::string(name), h, std::move(wert)});
    }

    // An output to manual control while the process runs, the heater by hand, and back.
    void handbetrieb(int64_t s) {
        // Each pair holds the button that changes the mode and the one that switches the same
        // output. The first pair is the heater's, the one whose manual state Stoerpruefung
        // follows, and it gets 55 of 100.
        static const std::vector<std::pair<Steuer, Steuer>> ausgaenge = {
            {S::Button13, S::Button9}, {S::Button14, S::Button8}, {S::Button15, S::Button10}, {S::Button16, S::Button11}};
        const auto& [modus, schalter] = ausgaenge[z_.gewichtet({55, 15, 20, 10})];
        klick(s, S::BitBtn10);
        klick(s + 1, modus);
        const int64_t ein = s + z_.ganz(2, 30);
        klick(ein, schalter);
        if (z_.prozent(50)) klick(ein + z_.ganz(5, 600), schalter);
        // Counted from the switching on, independently of the optional second click, so the mode
        // may go back while the output is still on by hand. In 40 of 100 cases the mode button is
        // not pressed again at all.
        const int64_t zurueck = ein + z_.ganz(10, 900);
        if (z_.prozent(60)) klick(zurueck, modus);
        if (z_.prozent(90)) klick(zurueck + z_.ganz(0, 60), S::BitBtn11);
    }

    // While no process runs: outputs on and off by hand.
    void handschalten(int64_t s) {
        static const std::vector<Steuer> schalter = {S::Button9, S::Button8, S::Button10, S::Button11};
        klick(s, S::BitBtn10);
        const Steuer knopf = z_.eines(schalter);
        klick(s + 1, knopf);
        // Drawn independently of the BitBtn11 click below, so either may come first, and in 40 of
        // 100 cases the output is not switched a second time.
        if (z_.prozent(60)) klick(s + z_.ganz(2, 300), knopf);
        if (z_.prozent(90)) klick(s + z_.ganz(2, 400), S::BitBtn11);
    }

    // The brewer edits a setting while the program runs.
    void einstellung(int64_t s) {
        // The weights add up to 6, so half of the edits change the text and the other half one of
        // three check boxes.
        switch (z_.gewichtet({3, 1, 1, 1})) {
            case 0: text(s, S::Edit1, "Kessel " + std::to_string(z_.ganz(1, 99))); break;
            case 1: klick(s, S::CheckBox41); break;
            case 2: klick(s, S::CheckBox33); break;
            default: klick(s, S::CheckBox2); break;
        }
    }

    void simulation(int64_t s) {
        klick(s, S::BitBtn10);
        klick(s + 1, S::Button20);
        wert(s + 2, S::TrackBar1, z_.ganz(0, 1000));
        // Drawn from 10 to 600 seconds while BitBtn11 follows at 600 to 700, so the second click
        // on Button20 stays ahead of it; at equal seconds the stable sort keeps this order.
        klick(s + z_.ganz(10, 600), S::Button20);
        klick(s + z_.ganz(600, 700), S::BitBtn11);
    }

    Zufall& z_;
    int64_t ende_;
    std::vector<Simaktion> aktionen_;
};

std::vector<Stoerfenster> zieheStoerungen(Zufall& z, int64_t ende) {
    std::vector<Stoerfenster> f;
    for (int64_t i = z.ganz(0, 6); i > 0; --i) {
        Stoerfenster s;
        // The kinds every brew may meet, with their weights; the devices' come on their own.
        static constexpr Stoerart Arten[] = {Stoerart::SensorStumm,  Stoerart::SensorMuell,   Stoerart::Sensor85,
                                             Stoerart::SensorAbsurd, Stoerart::SensorFlut,    Stoerart::DateiOrdner,
                                             Stoerart::DateiFifo,    Stoerart::DateiGeraet,   Stoerart::SetupGesperrt,
                                             Stoerart::PlatteVoll,   Stoerart::ProgrammSteht, Stoerart::ProgrammStirbt};
        // The weights follow the order of `Arten` and add up to 91, so the program's death has a
        // chance of 3 in 91 per window. A new kind needs its weight at the same position.
        s.art = Arten[z.gewichtet({10, 10, 10, 10, 4, 8, 8, 6, 8, 8, 6, 3})];
        s.von = z.ganz(1, std::max<int64_t>(1, ende - 1));
        // The general length: 40 of 100 last up to 30 seconds, 40 up to 300, 20 up to 1800. It is
        // drawn for every kind, also for the three below that then set their own.
        switch (z.gewichtet({40, 40, 20})) {
            case 0: s.bis = s.von + z.ganz(3, 30); break;
            case 1: s.bis = s.von + z.ganz(31, 300); break;
            default: s.bis = s.von + z.ganz(301, 1800); break;
        }
        if (s.art == Stoerart::SensorFlut) s.bis = s.von + z.ganz(1, 5);
        if (s.art == Stoerart::ProgrammSteht) s.bis = s.von + z.ganz(2, 90);
        // Death is a moment; the window only marks the second in which it happens.
        if (s.art == Stoerart::ProgrammStirbt) s.bis = s.von + 1;
        f.push_back(s);
    }
    // One thing at a time in place of the temperature file.
    const auto ersetzt = [](const Stoerfenster& s) {
        return s.art == Stoerart::DateiOrdner || s.art == Stoerart::DateiFifo || s.art == Stoerart::DateiGeraet;
    };
    std::vector<Stoerfenster> ohneUeberlappung;
    for (const auto& s : f) {
        // Of two overlapping replacements the one drawn first stays, not the one that begins
        // first. `bis` is excluded, so 100 to 200 and 200 to 250 both remain, while 150 to 260
        // drawn after 100 to 200 is dropped. Other kinds may overlap freely. This must run before
        // the sort, which would change which one wins.
        const bool kollidiert = ersetzt(s) && std::any_of(ohneUeberlappung.begin(), ohneUeberlappung.end(), [&](const auto& t) {
                                    return ersetzt(t) && s.von < t.bis && t.von < s.bis;
                                });
        if (!kollidiert) ohneUeberlappung.push_back(s);
    }
    std::stable_sort(ohneUeberlappung.begin(), ohneUeberlappung.end(),
                     [](const Stoerfenster& a, const Stoerfenster& b) { return a.von < b.von; });
    return ohneUeberlappung;
}

// A final CRLF yields no extra empty line, and a last line without one is kept. A lone LF does not
// separate and stays inside its line.
std::vector<std::string> zeilenCrLf(const std::string& bytes) {
    std::vector<std::string> z;
    size_t anfang = 0;
    while (anfang < bytes.size()) {
        const size_t ende = bytes.find("\r\n", anfang);
        if (ende == std::string::npos) {
            z.push_back(bytes.substr(anfang));
            break;
        }
        z.push_back(bytes.substr(anfang, ende - anfang));
        anfang = ende + 2;
    }
    return z;
}

// Ends every line with CRLF, the last one too, so a text whose last line had none comes back two
// bytes longer.
std::string verbunden(const std::vector<std::string>& z) {
    std::string s;
    for (const auto& l : z) s += l + "\r\n";
    return s;
}

}  // namespace

Stoerplan zieheStoerplan(uint64_t samen) {
    Zufall wurzel(samen);
    Zufall rezept = wurzel.zweig(RezeptZweck), einst = wurzel.zweig(EinstellungsZweck),
           kessel = wurzel.zweig(KesselZweck), uhr = wurzel.zweig(UhrZweck), aktion = wurzel.zweig(AktionsZweck),
           stoer = wurzel.zweig(StoerZweck), schaden = wurzel.zweig(SchadenZweck);

    Stoerplan p;
    p.samen = samen;
    // Drawn once and handed to recipe, settings and estimate; if they disagreed, the program would
    // time the rests in another unit than the plan assumes.
    const bool stunden = rezept.prozent(4);
    p.rezept = zieheRezept(rezept, stunden);
    p.einstellungen = zieheEinstellungen(einst, stunden, samen);
    Zufall geraete = wurzel.zweig(GeraeteZweck);
    p.geraete = zieheGeraete(geraete, p.einstellungen);
    p.kessel = zieheKessel(kessel);
    const int64_t geschaetzt = geschaetzteDauer(p.rezept, p.kessel, stunden);
    // The brewer closes between half and 1.8 times the estimate, within two minutes and six hours:
    // 9000 seconds at 150 percent give 13500, while 20000 at 180 percent are cut from 36000 to
    // 21600. The lower limit also keeps the ranges that begin at 60 below valid.
    p.ende = std::clamp<int64_t>(geschaetzt * aktion.ganz(50, 180) / 100, 120, 6 * 3600);
    if (kessel.prozent(12)) p.kessel.ausfall = static_cast<double>(kessel.ganz(60, p.ende));
    if (kessel.prozent(8)) p.kessel.klemmt = static_cast<double>(kessel.ganz(60, p.ende));

    // The 32-bit tick anywhere, often just before it wraps during the brew.
    switch (uhr.gewichtet({20, 50, 30})) {
        case 0: p.tickStart = 0; break;
        case 1: p.tickStart = static_cast<uint32_t>(uhr.ganz(0, UINT32_MAX)); break;
        // Starts at most the length of the run before the largest tick. A draw of 600000 makes the
        // counter wrap a little over 600 seconds into the brew.
        default: p.tickStart = static_cast<uint32_t>(UINT32_MAX - uhr.ganz(0, p.ende * 1000)); break;
    }
    // Days stop at 28, so every drawn date exists in every month.
    p.startDatum = {static_cast<int>(uhr.ganz(2020, 2035)), static_cast<int>(uhr.ganz(1, 12)),
                    static_cast<int>(uhr.ganz(1, 28)), static_cast<int>(uhr.ganz(0, 23)),
                    static_cast<int>(uhr.ganz(0, 59)), static_cast<int>(uhr.ganz(0, 59)), 0};

    Aktionsplan a(aktion, p.ende);
    // The clamp moves this click to second 1. As it is added first, the stable sort leaves it at
    // the front, where its second is set back to 0 below; adding another action before it would
    // break that.
    a.klick(0, S::BitBtn8);  // "Laden": the recipe through its file dialog
    if (aktion.prozent(95)) a.klick(aktion.ganz(1, 20), S::BitBtn1);
    for (int64_t i = aktion.ganz(3, 25); i > 0; --i) a.episode(aktion.ganz(1, p.ende - 1));
    a.schliessen(p.ende);
    // fertig gives its list away and can only be called on an rvalue; `a` must not be used for
    // planning afterwards.
    p.aktionen = std::move(a).fertig();
    // Actions at second 0 come first whatever the clamping did to the others.
    p.aktionen.front().sekunde = 0;

    p.stoerungen = zieheStoerungen(stoer, p.ende);
    Zufall geraetestoer = wurzel.zweig(GeraetestoerZweck);
    // The device faults come unsorted and are appended, hence the second sort. None of them
    // replaces the temperature file, so the rule against overlaps in zieheStoerungen still holds.
    for (const auto& f : zieheGeraetestoerungen(geraetestoer, p.geraete, p.ende)) p.stoerungen.push_back(f);
    std::stable_sort(p.stoerungen.begin(), p.stoerungen.end(),
                     [](const Stoerfenster& a, const Stoerfenster& b) { return a.von < b.von; });

    static const std::vector<Vorschaden> setupschaeden = {
        Vorschaden::Gekuerzt, Vorschaden::Nul, Vorschaden::Binaer, Vorschaden::Utf16, Vorschaden::Leer,
        Vorschaden::Fehlt, Vorschaden::Fifo, Vorschaden::Geraet, Vorschaden::Riesig, Vorschaden::Ordner,
        Vorschaden::Ueberlauf};
    static const std::vector<Vorschaden> rezeptschaeden = {Vorschaden::Gekuerzt, Vorschaden::Nul, Vorschaden::Binaer,
                                                           Vorschaden::Leer, Vorschaden::Fifo, Vorschaden::Geraet,
                                                           Vorschaden::Riesig, Vorschaden::Ueberlauf};
    // The answer to the restore question is drawn only when the settings are damaged; otherwise it
    // keeps its default of true. The recipe is damaged independently, from a shorter list without
    // UTF-16, a missing file or a folder.
    if (schaden.prozent(12)) {
        p.setupschaden = schaden.eines(setupschaeden);
        p.wiederherstellen = schaden.prozent(95);
    }
    if (schaden.prozent(10)) p.rezeptschaden = schaden.eines(rezeptschaeden);
    return p;
}

std::string_view stoertext(Stoerart a) {
    switch (a) {
        case Stoerart::SensorStumm: return "Sensor stumm";
        case Stoerart::SensorMuell: return "Sensor schreibt Unlesbares";
        case Stoerart::Sensor85: return "Sensor meldet 85.0";
        case Stoerart::SensorAbsurd: return "Sensor meldet unmögliche Werte";
        case Stoerart::SensorFlut: return "Sensor schreibt 150 Zeilen je Sekunde";
        case Stoerart::DateiOrdner: return "Temperaturdatei ist ein Ordner";
        case Stoerart::DateiFifo: return "Temperaturdatei ist ein FIFO";
        case Stoerart::DateiGeraet: return "Temperaturdatei zeigt auf /dev/zero";
        case Stoerart::SetupGesperrt: return "Setup.txt nicht beschreibbar";
        case Stoerart::PlatteVoll: return "Platte voll";
        case Stoerart::KarteAbgezogen: return "USB-Relaiskarte abgezogen";
        case Stoerart::RelaisIgnoriertAus: return "Relais der Karte nehmen kein Aus";
        case Stoerart::SteckdoseIgnoriertAus: return "Steckdose bleibt an";
        case Stoerart::SteckdoseMeldetEin: return "Steckdose meldet an, während sie aus ist";
        case Stoerart::SteckdoseStumm: return "Steckdosen antworten nicht";
        case Stoerart::SkriptHaengt: return "Schaltskripte hängen";
        case Stoerart::ArduinoFlut: return "Arduino sendet 150 Telegramme je Sekunde";
        case Stoerart::FremdeDatagramme: return "fremde Datagramme an den Arduino-Port";
        case Stoerart::LogPlatteVoll: return "Platte des Brau-Logs voll";
        case Stoerart::Uhrsprung: return "Uhr verstellt";
        case Stoerart::Sommerzeit: return "Sommerzeit wechselt";
        case Stoerart::ProgrammSteht: return "Programm steht still";
        case Stoerart::ProgrammStirbt: return "Programm stirbt";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so
    // compilers that warn about unhandled enumerators can point out a new kind without a text.
    return "?";
}

std::string_view schadenstext(Vorschaden v) {
    switch (v) {
        case Vorschaden::Keiner: return "unversehrt";
        case Vorschaden::Gekuerzt: return "gekürzt";
        case Vorschaden::Nul: return "NUL-Byte in einer Zeile";
        case Vorschaden::Binaer: return "Binärdaten";
        case Vorschaden::Utf16: return "UTF-16";
        case Vorschaden::Leer: return "leer";
        case Vorschaden::Fehlt: return "fehlt";
        case Vorschaden::Fifo: return "FIFO";
        case Vorschaden::Geraet: return "Verweis auf /dev/zero";
        case Vorschaden::Riesig: return "2 MiB";
        case Vorschaden::Ordner: return "Ordner";
        case Vorschaden::Ueberlauf: return "Zahl außerhalb jedes Bereichs";
    }
    return "?";
}

std::string beschaedigt(Vorschaden v, const std::string& gut) {
    auto zeilen = zeilenCrLf(gut);
    switch (v) {
        case Vorschaden::Gekuerzt:
            zeilen.resize(zeilen.size() * 2 / 5);
            return verbunden(zeilen);
        case Vorschaden::Nul:
            // Puts the zero byte after the third character of the 21st line, or at its end if it
            // is shorter. A file of 20 lines or fewer gets no zero byte.
            if (zeilen.size() > 20) zeilen[20].insert(std::min<size_t>(zeilen[20].size(), 3), 1, '\0');
            return verbunden(zeilen);
        // The length is given explicitly because the literal contains zero bytes, at the first of
        // which the string would otherwise end.
        case Vorschaden::Binaer: return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR;\xff\xfe", 20) + gut.substr(0, 40);
        case Vorschaden::Utf16: {
            std::string u = "\xFF\xFE";
            // Each byte is followed by a zero byte, which for ASCII text gives little-endian
            // UTF-16 behind the byte order mark.
            for (const char c : gut) u += {c, '\0'};
            return u;
        }
        case Vorschaden::Riesig: return gut + std::string(size_t{2} << 20, 'x');
        case Vorschaden::Ueberlauf:
            // The first line whose value is a whole number gets one far beyond every range.
            for (auto& z : zeilen) {
                // The value is what follows the last semicolon, or the whole line if there is
                // none: "a;b;30" becomes "a;b;999999". Only the first match is changed; without
                // any, the lines come back as they were.
                const size_t p = z.rfind(';');
                const std::string_view wert = p == std::string::npos ? std::string_view(z) : std::string_view(z).substr(p + 1);
                if (!wert.empty() && alsGanzzahl(wert)) {
                    z = (p == std::string::npos ? std::string() : z.substr(0, p + 1)) + "999999";
                    break;
                }
            }
            return verbunden(zeilen);
        // An empty result is the real content only for Leer. Fehlt, Fifo, Geraet and Ordner have
        // no bytes to write, and Keiner ends here too instead of returning `gut`, so a caller has
        // to handle these before using the result.
        default: return {};
    }
}

}  // namespace sudlino
