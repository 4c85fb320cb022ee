/*
 * Estimates how long a plan of rests takes in heating, cooling and resting, both as planned from
 * the start and as still left from now, and how much of it is done in percent. berechneGesamtwerte
 * does the sums without keeping any state. Gesamtrechner wraps it for frequent calls: rechne
 * compares the inputs with the copy taken by merke and calculates again only when one differs. The
 * functions at the end convert and step through the display modes.
 */
#include "core/gesamtanzeige.h"

#include "base/zahltext.h"

namespace sudlino {

// Any text other than the two tested here counts as Ueber, an empty one included.
Startmodus startmodus(std::string_view rastTyp) {
    if (rastTyp == RastTyp::Unabhaengig) return Startmodus::Unabhaengig;
    if (rastTyp == RastTyp::Unter) return Startmodus::Unter;
    return Startmodus::Ueber;
}

namespace {

int gerundet(double x) { return static_cast<int>(runde(x)); }

// Minutes to change the temperature by `kelvin` at `rate`; nothing for a phase that
// goes the other way, and nothing at all when the rate gives no estimate.
int phasenminuten(double kelvin, double rate) {
    if (rate <= 0.0) return 0;
    const int m = gerundet(kelvin / rate);
    return m >= 0 ? m : 0;
}

// Adds the estimate of one rest reached from temperature `von` to heating or cooling.
void schaetze(const Rast& r, double von, const Gesamteingaben& e, int& heizen, int& kuehlen) {
    const double ziel = r.solltempZahl();
    switch (startmodus(r.RastTyp)) {
        case Startmodus::Ueber: heizen += phasenminuten(ziel - von, e.aufheizrate); break;
        case Startmodus::Unter: kuehlen += phasenminuten(von - ziel, e.abkuehlrate); break;
        case Startmodus::Unabhaengig: break;
    }
}

// Percent done from what is left: 10 of 40 minutes left gives (40 - 10) / 40 * 100 = 75. A total
// of zero means nothing to do and counts as 100, which also avoids the division by zero.
int anteil(int teil, int ganzes) {
    return ganzes <= 0 ? 100 : gerundet(static_cast<double>(ganzes - teil) / ganzes * 100.0);
}

}  // namespace

Gesamtwerte berechneGesamtwerte(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e) {
    Gesamtwerte g;
    long long w = 0;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const Rast& r = plan[n];
        g.R += r.restdauerZahl();
        if (r.Rastwahl) g.T += r.solldauerZahl();
        w += static_cast<long long>(r.Fortschritt) * r.solldauerZahl();
    }
    // An average weighted by duration: selected rests of 10 at 100 percent and 40 at 50 percent
    // give (1000 + 2000) / 50 = 60.
    g.P_R = g.T > 0 ? gerundet(static_cast<double>(w) / g.T) : 0;

    // Each selected rest starts from the target of the one before: from 20 degrees to rests at 50
    // and 64, the steps are 30 and 14 K.
    double c = bp.Startzeittemperatur;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const Rast& r = plan[n];
        if (!r.Rastwahl) continue;
        schaetze(r, c, e, g.H, g.K);
        c = r.solltempZahl();
    }
    g.H = gerundet(static_cast<double>(g.H) / e.faktor);
    g.K = gerundet(static_cast<double>(g.K) / e.faktor);

    double d = e.isttemperatur;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const Rast& r = plan[n];
        // From the current rest on, the measured temperature replaces the planned one. This stands
        // before the Rastwahl test so that it also happens when the current rest is not selected.
        if (n == bp.AktuelleRast) d = e.isttemperatur;
        if (!r.Rastwahl) continue;
        if (!r.RastphaseBegonnen) schaetze(r, d, e, g.HR, g.KR);
        d = r.solltempZahl();
    }
    g.HR = gerundet(static_cast<double>(g.HR) / e.faktor);
    g.KR = gerundet(static_cast<double>(g.KR) / e.faktor);

    g.P_H = anteil(g.HR, g.H);
    g.P_K = anteil(g.KR, g.K);
    g.GR = g.HR + g.KR + g.R;
    g.G = g.H + g.K + g.T;
    // Each percentage counts by its minutes: H = 30 at 100 and T = 60 at 50 give 6000 / 90,
    // rounded 67. An empty phase has 100 percent but the weight 0.
    const long long gewichtet = static_cast<long long>(g.P_K) * g.K + static_cast<long long>(g.P_H) * g.H +
                                static_cast<long long>(g.P_R) * g.T;
    g.P = g.G <= 0 ? 100 : gerundet(static_cast<double>(gewichtet) / g.G);
    return g;
}

// Has to compare every input berechneGesamtwerte reads; a new one belongs here and in merke, or
// rechne would go on returning old values.
bool Gesamtrechner::gleich(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e) const {
    if (!gueltig_ || bp.Startzeittemperatur != startzeittemperatur_ || bp.AktuelleRast != aktuelleRast_ ||
        e.isttemperatur != ein_.isttemperatur || e.faktor != ein_.faktor || e.aufheizrate != ein_.aufheizrate ||
        e.abkuehlrate != ein_.abkuehlrate)
        return false;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const Rast& r = plan[n];
        const Rastauszug& a = rasten_[static_cast<size_t>(n)];
        if (r.Rastwahl != a.Rastwahl || r.RastphaseBegonnen != a.RastphaseBegonnen || r.Fortschritt != a.Fortschritt ||
            r.Restdauer != a.Restdauer || r.Solltemp != a.Solltemp || r.Solldauer != a.Solldauer || r.RastTyp != a.RastTyp)
            return false;
    }
    return true;
}

void Gesamtrechner::merke(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e) {
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        const Rast& r = plan[n];
        // Rests count from 1, so rasten_ is indexed up to Anzahl itself and place 0 stays unused.
        rasten_[static_cast<size_t>(n)] = {r.Rastwahl, r.RastphaseBegonnen, r.Fortschritt, r.Solltemp, r.Solldauer,
                                           r.RastTyp, r.Restdauer};
    }
    startzeittemperatur_ = bp.Startzeittemperatur;
    aktuelleRast_ = bp.AktuelleRast;
    ein_ = e;
    gueltig_ = true;
}

const Gesamtwerte& Gesamtrechner::rechne(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e) {
    if (!gleich(plan, bp, e)) {
        werte_ = berechneGesamtwerte(plan, bp, e);
        merke(plan, bp, e);
    }
    return werte_;
}

std::string_view text(Anzeigemodus m) { return Anzeigemodi[static_cast<size_t>(m)]; }

// The index found becomes the enum value, so Anzeigemodi must keep the order of the enum. An
// unknown text gives ETA.
Anzeigemodus anzeigemodus(std::string_view text) {
    for (size_t i = 0; i < Anzeigemodi.size(); ++i)
        if (Anzeigemodi[i] == text) return static_cast<Anzeigemodus>(i);
    return Anzeigemodus::ETA;
}

Anzeigemodus naechster(Anzeigemodus m) {
    return static_cast<Anzeigemodus>((static_cast<size_t>(m) + 1) % Anzeigemodi.size());
}

}  // namespace sudlino
