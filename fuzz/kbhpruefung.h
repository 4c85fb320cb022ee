#pragma once
// What every plan built from a KBH brew must keep, whatever the database held: ten
// rests, the used ones first, whole numbers within the rest fields' ranges, and a boil
// that lasts exactly the brew's boil time.
#include <string>

#include "base/zahltext.h"
#include "kbh/kbhplaene.h"

namespace sudlino::fuzz {

inline bool imBereich(const std::string& text, int64_t min, int64_t max) {
    const auto n = alsGanzzahl(text);
    return n && *n >= min && *n <= max && ganzzahlText(*n) == text;
}

inline void pruefePlan(const Exportplan& p) {
    bool genutzt = true;
    for (const Planrast& r : p) {
        if (!imBereich(r.Solltemp, 0, 110) || !imBereich(r.Solldauer, 0, 9999)) __builtin_trap();
        if (!imBereich(r.RWEin, 0, 9999) || !imBereich(r.RWAus, 0, 9999)) __builtin_trap();
        if (r.Rastwahl && !genutzt) __builtin_trap();
        genutzt = r.Rastwahl;
    }
    const auto z = planzeilen(p);
    if (z.size() != static_cast<size_t>(Planzeilen)) __builtin_trap();
    for (const auto& zeile : z)
        if (zeile.find_first_of("\r\n") != std::string::npos) __builtin_trap();
}

inline void pruefeSud(const KbhSud& s, const Planoptionen& o) {
    Maischeplan(s);
    const Exportplan m = Maischeexport(s, o), k = Kochexport(s, o);
    pruefePlan(m);
    pruefePlan(k);
    pruefePlan(Gesamtexport(m, k));
    if (!m[0].Rastwahl || !k[0].Rastwahl) __builtin_trap();
    // The boil rests add up to the boil time as the plan reads it.
    int64_t koch = 0;
    for (const Planrast& r : k)
        if (r.RastName == "Vorderwürze" || r.RastName == "Hopfengabe" || r.RastName == "Restkochzeit")
            koch += *alsGanzzahl(r.Solldauer);
    const double b = s.kochdauer ? s.kochdauer->wert : 0;
    const int64_t erwartet = !(b >= 0) ? 0 : b > 9999 ? 9999 : runde(b);
    if (koch != erwartet) __builtin_trap();
}

}  // namespace sudlino::fuzz
