/*
 * Turns a dry run into figures for how well each rest was held, and supplies the mash and the
 * heater modes for such runs. During a run Guetemessung stores a probe at each kettle step;
 * afterwards auswerten cuts the probes into rests and works out their figures, which guetezahl
 * condenses into one score and guetezeile writes as a JSON line. Selbstlauf serves a run of its
 * own that clicks the self-tuning and copies the gains out at its end. Both classes need
 * angeschlossen first, as it hands them the program they read.
 */
#include "sim/regelguete.h"

#include <algorithm>
#include <cmath>

#include "sim/jsonzeile.h"
#include "base/anzeige.h"
#include "base/steuer.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/selbsteinstellung.h"

namespace sudlino {

namespace {

using Achse = Messmodus::Achse;
const std::vector<std::string> Pulsein = {"28", "30", "32", "34", "36"};
const std::vector<std::string> Pulsaus = {"29", "31", "33", "35", "37"};
const Achse Band{{"27"}, {"0.5", "1.0", "2.0", "3.0"}};
// Ein and Aus copy the two lists above, which works because the objects of one source file are
// initialised in the order they stand in.
const Achse Ein{Pulsein, {"2", "5", "10"}};
const Achse Aus{Pulsaus, {"5", "10", "20"}};
const Achse Grenze{{"38"}, {"0.3", "0.5", "1.0", "2.0"}};
const Achse Hysterese{{"39"}, {"0.2", "0.5", "1.0", "2.0"}};
const Achse Verstaerkung{{"PID-Verstaerkung"}, {"100", "150", "250"}};
const Achse Vorhalt{{"PID-Vorhaltezeit"}, {"10", "20", "30"}};
const Achse Nachstell{{"PID-Nachstellzeit"}, {"900", "1500"}};

// Every mode boils with the heater on throughout; the break after 100 minutes of
// uninterrupted heating stays as it comes (on).
std::vector<Simeinstellung> schalter(const char* puls, const char* gradient, const char* hysterese) {
    // All three switches are written even when they are "0", so a mode does not depend on what the
    // factory values say for them.
    return {{"114", "1"}, {"116", puls}, {"117", gradient}, {"118", hysterese}};
}

Rast rast(const char* name, int soll, int minuten) {
    Rast r;
    r.Rastwahl = true;
    r.RastName = name;
    r.Solltemp = std::to_string(soll);
    r.Solldauer = std::to_string(minuten);
    r.RastTyp = std::string(RastTyp::Ueber);
    r.Ruehrwerk = true;
    r.RWEin = "3600";  // seconds: the stirrer runs throughout
    r.RWAus = "0";
    return r;
}

// With no samples the result is 0 instead of the NaN that 0/0 would give.
double quadratmittel(double summe, int64_t n) { return n > 0 ? std::sqrt(summe / static_cast<double>(n)) : 0; }

}  // namespace

const std::vector<Messmodus>& messmodi() {
    // Built on the first call and kept, so references to its entries stay valid. The lambdas
    // append a line to what schalter returns, which a braced list cannot do.
    static const std::vector<Messmodus> m = {
        {"Vollheizen", schalter("0", "0", "0"), {}},
        {"Gepulst", schalter("1", "0", "0"), {Band, Ein, Aus}},
        {"Gradient", schalter("0", "1", "0"), {Band, Grenze}},
        {"Hysterese", schalter("0", "0", "1"), {Hysterese}},
        {"Werkseinstellung", schalter("1", "1", "1"), {Band, Grenze, Hysterese}},
        // The peers' common default: on below target − 0.5 K, off at the target.
        {"Zweipunkt (Vergleich)", [] {
             auto e = schalter("0", "0", "1");
             e.push_back({"39", "0.5"});
             return e;
         }(), {}},
        // With its factory values: a window and minimum time of 15 s, for a mechanical relay.
        {"PID", [] {
             auto e = schalter("0", "0", "0");
             e.push_back({"PID-Regler", "1"});
             return e;
         }(), {Verstaerkung, Vorhalt, Nachstell}, true},
    };
    return m;
}

// Rests count from 1, as in auswerten. The boil comes last, so that the first Maischrasten results
// of a complete run are the mash rests that guetezahl scores.
Rastplan standardmaische() {
    Rastplan p;
    p[1] = rast("Einmaischen", 52, 15);
    p[2] = rast("Maltoserast", 63, 45);
    p[3] = rast("Verzuckerung", 72, 30);
    p[4] = rast("Abmaischen", 78, 10);
    p[5] = rast("Kochen", 100, 15);
    return p;
}

void Guetemessung::kesselstand(int64_t, const Kessel& k, bool heizungEin) {
    if (!s_) return;
    const int n = s_->trockenlauf().prozesszustand().AktuelleRast;
    const bool phase = n > 0 && s_->trockenlauf().rastplan()[n].RastphaseBegonnen;
    // Probes outside a rest are stored too: they give the first rest its starting temperature.
    proben_.push_back({n, phase, s_->trockenlauf().messwerte().Solltemperatur, k.wasser(), heizungEin});
}

// Distances between probes are taken as seconds, which relies on one kesselstand call per second.
// Only the first unbroken stretch of a rest counts, and a rest that never ran gets no entry.
std::vector<Rastguete> Guetemessung::auswerten(const Kesselparameter& p) const {
    std::vector<Rastguete> aus;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const auto erste = std::find_if(proben_.begin(), proben_.end(), [n](const Probe& x) { return x.rast == n; });
        if (erste == proben_.end()) continue;
        const auto ende = std::find_if(erste, proben_.end(), [n](const Probe& x) { return x.rast != n; });
        const auto phase = std::find_if(erste, ende, [](const Probe& x) { return x.rastphase; });
        Rastguete g;
        g.soll = static_cast<int>(std::lround(erste->soll));
        // The rest starts from where the last one left the mash.
        const double von = erste == proben_.begin() ? erste->maische : std::prev(erste)->maische;
        const double hub = std::max(0.0, g.soll - von);
        // The loss is taken at the middle of the way. From 52 to 63 °C with 10 W/K and
        // surroundings of 20 °C it is 10 × 37.5 = 375 W; a 3500 W heater leaves 3125 W, and 125580
        // J/K × 11 K / 3125 W gives a minimum of 442 s. If the heater cannot exceed the loss, the
        // minimum is -1; if the mash is already warm enough, it is 0.
        const double verlust = p.verlust * ((von + g.soll) / 2 - p.umgebung);
        g.minimum = p.leistung > verlust
                        ? static_cast<int64_t>(std::lround(p.waermekapazitaet() * hub / (p.leistung - verlust)))
                        : -1;
        g.heizzeit = phase == ende ? -1 : static_cast<int64_t>(phase - erste);
        double hoechste = -1e9, quadrate = 0;
        int64_t einschaltungen = 0;
        for (auto it = phase; it != ende; ++it) {
            const double abw = it->maische - g.soll;
            hoechste = std::max(hoechste, it->maische);
            quadrate += abw * abw;
            if (std::abs(abw) > 0.5) ++g.ausserhalb;
            // Only a change from off to on within the phase counts. A heater already on at the
            // first probe adds nothing.
            if (it != phase && it->heizung && !std::prev(it)->heizung) ++einschaltungen;
        }
        const int64_t halten = ende - phase;
        // If the phase never began, halten is 0 and the loop did not run, so the placeholder in
        // hoechste must not reach the result.
        g.ueberschwingen = halten > 0 ? std::max(0.0, hoechste - g.soll) : 0;
        g.rms = quadratmittel(quadrate, halten);
        g.schaltungen = halten > 0 ? static_cast<double>(einschaltungen) * 3600.0 / static_cast<double>(halten) : 0;
        aus.push_back(g);
    }
    return aus;
}

void Selbstlauf::hochgefahren() { s_->klick(Steuer::ButtonPidSelbst); }

// Has to copy everything while the program still exists. The three gain lines are read as they
// stand in the settings, whether or not the tuning gave a result.
void Selbstlauf::beendet() {
    Trockenlaufsicht& lauf = s_->trockenlauf();
    ergebnis_ = lauf.selbsteinstellung().ergebnis();
    text_ = lauf.anzeige().text(Steuer::LabelPidSelbst);
    for (const int z : {EZ::PidKp, EZ::PidNachstellzeit, EZ::PidVorhaltezeit})
        einstellungen_.push_back({std::string(einstellungszeile(z).schluessel), lauf.einstellungen().wert(z)});
    s_ = nullptr;  // the program goes with its run
}

double guetezahl(const std::vector<Rastguete>& r) {
    double z = 0;
    for (size_t i = 0; i < r.size() && i < Maischrasten; ++i) {
        const Rastguete& g = r[i];
        if (g.heizzeit < 0) return 1e9;  // never reached its rest
        // For example 0.4 K overshoot, 0.3 K RMS, 120 s outside, 600 s of heating against 442 s
        // and 90 switchings per hour give 0.4 + 0.3 + 0.2 + 0.207 + 0.5 = 1.607.
        z += g.ueberschwingen + g.rms + static_cast<double>(g.ausserhalb) / 600.0;
        if (g.minimum > 0) z += std::max(0.0, static_cast<double>(g.heizzeit) / static_cast<double>(g.minimum) - 1.15);
        z += std::max(0.0, g.schaltungen - 60) / 60.0;
    }
    return z;
}

std::string guetezeile(std::string_view kessel, std::string_view modus, const std::vector<Simeinstellung>& einst,
                       const std::vector<Rastguete>& rasten) {
    const auto zahl2 = [](std::string& a, double x) { jsonZahlAnhaengen(a, std::round(x * 100) / 100); };
    std::string aus;
    JsonZeile z(aus);
    z.text("Kessel", kessel).text("Modus", modus);
    std::string& e = z.feld("Einstellungen");
    e += '{';
    // The settings keep the order of the list, and a key that occurs twice is written twice.
    for (size_t i = 0; i < einst.size(); ++i) {
        if (i) e += ',';
        jsonTextAnhaengen(e, einst[i].schluessel);
        e += ':';
        jsonTextAnhaengen(e, einst[i].wert);
    }
    e += '}';
    z.liste("Rasten", static_cast<int>(rasten.size()), [&](std::string& a, int i) {
        const Rastguete& g = rasten[static_cast<size_t>(i - 1)];
        JsonZeile r(a);
        r.ganzzahl("Soll", g.soll).ganzzahl("Heizzeit_s", g.heizzeit).ganzzahl("Minimum_s", g.minimum);
        zahl2(r.feld("Ueberschwingen_K"), g.ueberschwingen);
        zahl2(r.feld("RMS_K"), g.rms);
        r.ganzzahl("AusserhalbHalbK_s", g.ausserhalb);
        zahl2(r.feld("Schaltungen_h"), g.schaltungen);
        r.schliessen();
    });
    z.schliessen();
    return aus;
}

}  // namespace sudlino
