#include "kbh/kbhplaene.h"

#include <algorithm>
#include <cmath>

#include "base/textdatei.h"
#include "base/zahltext.h"
#include "persist/rezeptdatei.h"

namespace sudlino {

namespace {
constexpr int MaxTemp = 110, MaxDauer = 9999;

// A KBH value as the whole number a rest field holds: rounded (halves to even) and
// kept to the field's range, so 63.5 °C becomes 64 and a stray 1e9 minutes 9999.
int ganz(double x, int min, int max) {
    if (!(x >= min)) return min;  // also NaN
    if (x > max) return max;
    return static_cast<int>(runde(x));
}
std::string ganzText(double x, int min, int max) { return std::to_string(ganz(x, min, max)); }

int kochminuten(const KbhSud& s) { return s.kochdauer ? ganz(s.kochdauer->wert, 0, MaxDauer) : 0; }

// The minute of the boil at which a hop goes in, counted from its start. A time beyond
// the boil goes in at its start, a negative one at its end.
int minute(int b, double zeit) { return std::clamp(b - ganz(zeit, -1, MaxDauer + 1), 0, b); }

std::string ruf(const KbhHopfen& h) { return h.menge + " g " + h.name; }
std::string rufe(const std::vector<KbhHopfen>& hopfen) {
    std::string t;
    for (const auto& h : hopfen) t += (t.empty() ? "" : " - ") + ruf(h);
    return t;
}
void dazu(std::string& ruf, const std::string& mehr) {
    if (!mehr.empty()) ruf += (ruf.empty() ? "" : " - ") + mehr;
}

Planrast rast(const Planoptionen& o) {
    Planrast r;
    r.RWEin = std::to_string(o.RWEin);
    r.RWAus = std::to_string(o.RWAus);
    return r;
}

struct Gruppe {
    int minute;
    std::string ruf;
};

// Additions of the same minute share one rest; the hops come in query order.
std::vector<Gruppe> gruppen(const KbhSud& s, int b) {
    std::vector<std::pair<int, const KbhHopfen*>> m;
    for (const auto& h : s.gaben) m.emplace_back(minute(b, h.zeit), &h);
    std::stable_sort(m.begin(), m.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Gruppe> g;
    for (const auto& [min, h] : m) {
        if (g.empty() || g.back().minute != min) g.push_back({min, {}});
        dazu(g.back().ruf, ruf(*h));
    }
    return g;
}

// More addition minutes than rests: the boil must last its full time and keep its
// post-isomerisation, so the two neighbouring minutes closest together share one rest at
// the earlier of them, again and again. Every hop is called, none far from its minute.
void zusammenlegen(std::vector<Gruppe>& g, size_t frei, int b, bool nachiso) {
    auto bedarf = [&] { return g.size() + (g.empty() || g.back().minute < b ? 1u : 0u) + (nachiso ? 1u : 0u); };
    while (g.size() > 1 && bedarf() > frei) {
        size_t naechste = 0;
        for (size_t i = 1; i + 1 < g.size(); ++i)
            if (g[i + 1].minute - g[i].minute < g[naechste + 1].minute - g[naechste].minute) naechste = i;
        dazu(g[naechste].ruf, g[naechste + 1].ruf);
        g.erase(g.begin() + static_cast<std::ptrdiff_t>(naechste) + 1);
    }
}
}  // namespace

std::string ersterTeil(std::string_view name) {
    const size_t a = name.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const size_t e = name.find(' ', a);
    return std::string(name.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
}

std::vector<std::string> Maischeplan(const KbhSud& s) {
    std::vector<std::string> z;
    if (s.einmaischen) z.push_back("Einmaischen - " + s.einmaischen->text + "°C - 0 min.");
    for (const auto& r : s.rasten)
        z.push_back(ersterTeil(r.name) + " - " + r.temp.text + "°C - " + r.dauer.text + " min.");
    if (!s.maischehopfen.empty()) {
        z.insert(z.end(), {"", "Maischehopfen :"});
        for (const auto& h : s.maischehopfen) z.push_back(h.menge + " g - " + h.name);
    }
    z.insert(z.end(), {"", "", std::string(58, '='), ""});
    if (s.kochdauer) z.push_back("Gesamtkochdauer - " + s.kochdauer->text + " min.");
    const int b = kochminuten(s);
    if (!s.vorderwuerze.empty()) {
        z.insert(z.end(), {"", "Vorderwürzhopfen :"});
        for (const auto& h : s.vorderwuerze) z.push_back(h.menge + " g - " + h.name);
    }
    z.insert(z.end(), {"", "Hopfengabe nach :"});
    for (const auto& h : s.gaben)
        z.push_back(std::to_string(minute(b, h.zeit)) + " min. - " + h.menge + " g - " + h.name);
    z.push_back("");
    if (s.nachisomerisierung && s.nachisomerisierung->wert != 0)
        z.push_back("Nachisomerisierungszeit - " + s.nachisomerisierung->text + " min.");
    if (!s.ausschlag.empty()) {
        if (!z.back().empty()) z.push_back("");
        z.push_back("Hopfengabe beim Ausschlagen :");
        for (const auto& h : s.ausschlag) z.push_back(h.menge + " g - " + h.name);
    }
    return z;
}

Exportplan Maischeexport(const KbhSud& s, const Planoptionen& o) {
    Exportplan p;
    p.fill(rast(o));
    const size_t genutzt = std::min<size_t>(s.rasten.size() + 1, Rastplan::Anzahl);
    for (size_t k = 0; k < genutzt; ++k) {
        Planrast& r = p[k];
        r.Rastwahl = true;
        r.Ruehrwerk = o.RuehrwerkMaischen;
        if (k == 0) {
            // Without a temperature from the database the editor's replacement stands.
            r.Solltemp = s.einmaischen ? ganzText(s.einmaischen->wert, 0, MaxTemp) : "20";
            r.Solldauer = "0";
            r.RastName = "Einmaischen";
            r.RastMelde = "Malz einfüllen";
            r.Brauerruf = true;
        } else {
            const KbhRast& q = s.rasten[k - 1];
            r.Solltemp = ganzText(q.temp.wert, 0, MaxTemp);
            r.Solldauer = ganzText(q.dauer.wert, 0, MaxDauer);
            r.RastName = ersterTeil(q.name);
        }
    }
    // Mash hops go in with the malt.
    dazu(p[0].RastMelde, rufe(s.maischehopfen));
    // A brew without rests mashes in and ends in the same rest, which carries both calls.
    Planrast& letzte = p[genutzt - 1];
    dazu(letzte.RastMelde, "Maischeprozess beendet - Abmaischen");
    letzte.Brauerruf = true;
    return p;
}

Exportplan Kochexport(const KbhSud& s, const Planoptionen& o) {
    const int b = kochminuten(s);
    const int n = s.nachisomerisierung ? ganz(s.nachisomerisierung->wert, 0, MaxDauer) : 0;
    const std::string koch = std::to_string(o.Kochtemperatur);
    std::vector<Planrast> r;
    auto kochrast = [&](int dauer, std::string name, std::string melde) {
        Planrast p = rast(o);
        p.Solltemp = koch;
        p.Solldauer = std::to_string(dauer);
        p.RastName = std::move(name);
        p.RastMelde = std::move(melde);
        p.Rastwahl = p.Brauerruf = true;
        p.Ruehrwerk = o.RuehrwerkKochen;
        p.RastTyp = std::string(RastTyp::Unabhaengig);
        r.push_back(std::move(p));
    };
    if (!s.vorderwuerze.empty()) kochrast(0, "Vorderwürze", rufe(s.vorderwuerze));
    const bool vorderwuerzrast = !r.empty();

    std::vector<Gruppe> g = gruppen(s, b);
    zusammenlegen(g, Rastplan::Anzahl - r.size(), b, n != 0);
    int zuletzt = 0;
    for (const auto& gruppe : g) {
        kochrast(gruppe.minute - zuletzt, "Hopfengabe", gruppe.ruf);
        zuletzt = gruppe.minute;
    }
    if (g.empty() || zuletzt < b) kochrast(b - zuletzt, "Restkochzeit", "Restkochzeit abgeschlossen");
    if (n != 0 && r.size() < Rastplan::Anzahl) {
        kochrast(n, "Isomerisierung", "Nachisomerisierungszeit abgeschlossen");
        r.back().Solltemp = "78";
    }
    // Knock-out hops go in when the boil is over: with the post-isomerisation's call.
    dazu(r.back().RastMelde, rufe(s.ausschlag));
    // The boil's time starts when the kettle reaches the boil temperature.
    r[vorderwuerzrast ? 1 : 0].RastTyp = std::string(RastTyp::Ueber);

    Exportplan p;
    p.fill(rast(o));
    for (size_t i = 0; i < p.size(); ++i) {
        if (i < r.size()) {
            p[i] = r[i];
        } else {
            p[i].Solldauer = "0";
            p[i].RastTyp = std::string(RastTyp::Unabhaengig);
        }
        p[i].flagsKlein = true;
    }
    return p;
}

Exportplan Gesamtexport(const Exportplan& maische, const Exportplan& kochen) {
    const auto u = static_cast<size_t>(
        std::count_if(maische.begin(), maische.end(), [](const Planrast& r) { return r.Rastwahl; }));
    Exportplan p;
    for (size_t i = 0; i < p.size(); ++i) p[i] = i < u ? maische[i] : kochen[i - u];
    return p;
}

Exportplan exportplan(Planart art, const KbhSud& s, const Planoptionen& o) {
    switch (art) {
        case Planart::Maischen: return Maischeexport(s, o);
        case Planart::Kochen: return Kochexport(s, o);
        default: return Gesamtexport(Maischeexport(s, o), Kochexport(s, o));
    }
}

std::vector<std::string> planzeilen(const Exportplan& plan) {
    Rastplan rp;
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        const Planrast& q = plan[static_cast<size_t>(k - 1)];
        Rast& r = rp[k];
        r.Solltemp = q.Solltemp;
        r.Solldauer = q.Solldauer;
        r.RWEin = q.RWEin;
        r.RWAus = q.RWAus;
        r.Rastwahl = q.Rastwahl;
        r.Brauerruf = q.Brauerruf;
        r.Ruehrwerk = q.Ruehrwerk;
        r.RastMelde = q.RastMelde;
        r.RastName = q.RastName;
        r.RastTyp = q.RastTyp;
    }
    std::vector<std::string> z = rezeptzeilen(rp);
    z.resize(Planzeilen);
    for (size_t k = 0; k < plan.size(); ++k)
        if (plan[k].flagsKlein)
            for (size_t zeile : {40 + k, 50 + k, 60 + k}) z[zeile] = z[zeile] == "TRUE" ? "true" : "false";
    return z;
}

bool planSchreiben(const std::filesystem::path& pfad, const Exportplan& plan, std::string* fehler) {
    return schreibeZeilen(pfad, planzeilen(plan), fehler);
}

}  // namespace sudlino
