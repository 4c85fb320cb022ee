#include "sim/kessel.h"

#include <algorithm>
#include <cmath>

#include "base/zahltext.h"

namespace sudlino {

namespace {

// Totzeit: whole seconds up to an hour (the model keeps one value per second of it).
enum class Bereich { Beliebig, NichtNegativ, Positiv, Totzeit, Schalter };

// A 30-l kettle with a 3.5 kW immersion element, a 50-l kettle with two 3 kW elements, a
// 20-l pot on a 3.5 kW induction hob (its pot base is the element; the hob needs a moment
// after each switching-on before it heats).
constexpr Kesselparameter::Vorlage vorlagenliste[] = {
    {"30l-tauchsieder",
     "leistung=3500,liter=24,malz=6,verlust=8,element=1200,uebergang=120,verzoegerung=12,ungeruehrt=60,"
     "totzeit=4,verdampfen=1"},
    {"50l-2x3kw",
     "leistung=6000,liter=40,malz=10,verlust=12,element=2400,uebergang=200,verzoegerung=15,ungeruehrt=90,"
     "totzeit=6,verdampfen=1"},
    {"20l-induktion",
     "leistung=3500,liter=16,malz=4,verlust=7,element=2000,uebergang=400,verzoegerung=10,ungeruehrt=45,"
     "totzeit=3,anlauf=2,verdampfen=1"},
};

struct Schluessel {
    std::string_view name;
    double Kesselparameter::*feld;
    Bereich bereich;
};
constexpr Schluessel schluessel[] = {
    {"leistung", &Kesselparameter::leistung, Bereich::NichtNegativ},
    {"liter", &Kesselparameter::liter, Bereich::Positiv},
    {"start", &Kesselparameter::start, Bereich::Beliebig},
    {"umgebung", &Kesselparameter::umgebung, Bereich::Beliebig},
    {"verlust", &Kesselparameter::verlust, Bereich::NichtNegativ},
    {"kuehlung", &Kesselparameter::kuehlung, Bereich::NichtNegativ},
    {"verzoegerung", &Kesselparameter::verzoegerung, Bereich::NichtNegativ},
    {"malz", &Kesselparameter::malz, Bereich::NichtNegativ},
    {"element", &Kesselparameter::element, Bereich::NichtNegativ},
    {"uebergang", &Kesselparameter::uebergang, Bereich::Positiv},
    {"ungeruehrt", &Kesselparameter::ungeruehrt, Bereich::NichtNegativ},
    {"totzeit", &Kesselparameter::totzeit, Bereich::Totzeit},
    {"anlauf", &Kesselparameter::anlauf, Bereich::NichtNegativ},
    {"verdampfen", &Kesselparameter::verdampfen, Bereich::Schalter},
    {"ausfall", &Kesselparameter::ausfall, Bereich::NichtNegativ},
    {"klemmt", &Kesselparameter::klemmt, Bereich::NichtNegativ},
};

bool zulaessig(double x, Bereich b) {
    if (!std::isfinite(x)) return false;
    switch (b) {
        case Bereich::Beliebig: return true;
        case Bereich::NichtNegativ: return x >= 0;
        case Bereich::Positiv: return x > 0;
        case Bereich::Totzeit: return x >= 0 && x <= 3600 && x == std::floor(x);
        case Bereich::Schalter: return x == 0 || x == 1;
    }
    return false;
}

std::optional<Kesselparameter> fehlschlag(std::string* fehler, std::string text) {
    if (fehler) *fehler = std::move(text);
    return std::nullopt;
}

}  // namespace

std::span<const Kesselparameter::Vorlage> Kesselparameter::vorlagen() { return vorlagenliste; }

const Kesselparameter::Vorlage* Kesselparameter::vorlage(std::string_view name) {
    for (const auto& v : vorlagenliste)
        if (v.name == name) return &v;
    return nullptr;
}

double Kesselparameter::waermekapazitaet() const {
    return (liter + Kessel::Malzanteil * malz) * Kessel::Waermekapazitaet + element;
}

std::optional<Kesselparameter> Kesselparameter::lesen(std::string_view text, std::string* fehler) {
    Kesselparameter p;
    // The preset first, wherever it stands, so the other keys change its values.
    for (int durchgang = 0; durchgang < 2; ++durchgang) {
        std::string_view rest = text;
        bool weiter = !rest.empty();
        while (weiter) {
            const size_t komma = rest.find(',');
            const std::string_view paar = rest.substr(0, komma);
            weiter = komma != std::string_view::npos;  // "a=1," leaves an empty pair: an error
            rest = weiter ? rest.substr(komma + 1) : std::string_view{};
            const size_t gleich = paar.find('=');
            if (gleich == std::string_view::npos)
                return fehlschlag(fehler, "Kessel: '" + std::string(paar) + "' ohne '='");
            const std::string_view name = paar.substr(0, gleich);
            const std::string_view wert = paar.substr(gleich + 1);
            if (name == "kessel") {
                const Vorlage* v = vorlage(wert);
                if (!v) return fehlschlag(fehler, "Kessel: unbekannte Vorlage '" + std::string(wert) + "'");
                if (durchgang == 0) p = *lesen(v->schluessel);
                continue;
            }
            const auto* s = std::find_if(std::begin(schluessel), std::end(schluessel),
                                         [&](const Schluessel& k) { return k.name == name; });
            if (s == std::end(schluessel))
                return fehlschlag(fehler, "Kessel: unbekannter Schlüssel '" + std::string(name) + "'");
            const auto zahl = alsZahl(wert);
            if (!zahl || !zulaessig(*zahl, s->bereich))
                return fehlschlag(fehler, "Kessel: ungültiger Wert für '" + std::string(name) + "': '" +
                                              std::string(wert) + "'");
            if (durchgang == 1) p.*(s->feld) = *zahl;
        }
    }
    return p;
}

Kessel::Kessel(Kesselparameter p)
    : p_(p), wasser_(std::min(p.start, Siedetemperatur)), sensor_(wasser_), element_(wasser_), liter_(p.liter),
      verzoegert_(static_cast<size_t>(p.totzeit), wasser_) {}

bool Kessel::heizwirkung(double sekunde, bool heizungEin) const {
    const auto ab = [&](double s) { return s >= 0 && sekunde >= s; };
    // klemmt is tested first, so it wins when both faults are active. With ausfall=60 alone,
    // second 59 still heats and second 60 does not.
    if (ab(p_.klemmt)) return true;
    return heizungEin && !ab(p_.ausfall);
}

void Kessel::schritt(double dt, bool heizungEin, bool kuehlungEin, bool ruehrwerkEin) {
    // Steps of at most one second, so the cooling and the boiling cap act within each second.
    while (dt > 0) {
        const double h = std::min(dt, 1.0);
        teilschritt(h, heizungEin, kuehlungEin, ruehrwerkEin);
        dt -= h;
    }
}

double Kessel::maischekapazitaet() const { return (liter_ + Malzanteil * p_.malz) * Waermekapazitaet; }

// The element's power in this step: an induction hob starts heating only `anlauf`
// seconds after the relay closed.
double Kessel::leistungJetzt(double dt, bool heizungEin) {
    if (!heizungEin) {
        eingeschaltet_ = 0;
        return 0;
    }
    const double vorher = eingeschaltet_;
    eingeschaltet_ += dt;
    if (p_.anlauf <= vorher) return p_.leistung;
    return p_.leistung * std::max(0.0, eingeschaltet_ - p_.anlauf) / dt;
}

void Kessel::teilschritt(double dt, bool heizungEin, bool kuehlungEin, bool ruehrwerkEin) {
    const double kapazitaet = maischekapazitaet();  // J/K
    const double heizleistung = leistungJetzt(dt, heizungEin);
    // The element's heat reaches the mash through its transfer; solved implicitly for the
    // difference of the two, so a small element with a large transfer stays stable.
    double zufuhr = heizleistung;
    if (p_.element > 0) {
        const double k = p_.uebergang;
        const double diff =
            (element_ - wasser_ + dt * heizleistung / p_.element) / (1 + dt * k * (1 / p_.element + 1 / kapazitaet));
        zufuhr = k * diff;
        element_ += dt * (heizleistung - zufuhr) / p_.element;
    }
    const double leistung = zufuhr - p_.verlust * (wasser_ - p_.umgebung);
    // Heating against the loss is solved exactly (the explicit step scaled by
    // (1 − e^−a)/a): a plain explicit step overshoots the surroundings, and oscillates
    // without bound, once verlust·dt exceeds the heat capacity.
    const double a = p_.verlust * dt / kapazitaet;
    const double daempfung = a < 1e-9 ? 1.0 : -std::expm1(-a) / a;
    double neu = wasser_ + leistung * dt / kapazitaet * daempfung;
    // The cooling water is at the temperature of the surroundings: it cannot cool below it.
    if (kuehlungEin && neu > p_.umgebung) neu = std::max(p_.umgebung, neu - p_.kuehlung * dt / kapazitaet);
    if (neu > Siedetemperatur) {
        const double energie = (neu - Siedetemperatur) * kapazitaet;
        verdampft_ += energie;
        if (p_.verdampfen > 0) liter_ = std::max(0.1 * p_.liter, liter_ - energie / Verdampfungswaerme);
        neu = Siedetemperatur;
    }
    wasser_ = neu;
    if (p_.element <= 0) element_ = wasser_;
    // What the sensor sees left the mash `totzeit` seconds ago.
    double gesehen = wasser_;
    if (!verzoegert_.empty()) {
        verzoegert_.push_back(wasser_);
        gesehen = verzoegert_.front();
        verzoegert_.pop_front();
    }
    const double tau = !ruehrwerkEin && p_.ungeruehrt > 0 ? p_.ungeruehrt : p_.verzoegerung;
    sensor_ = tau > 0 ? sensor_ + (gesehen - sensor_) * (1 - std::exp(-dt / tau)) : gesehen;
}

}  // namespace sudlino
