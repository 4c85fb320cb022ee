#pragma once
// What every recipe file must give, whatever its bytes: a reason or recipes, and from
// each usable recipe plans whose rests the table can run (whole numbers within the
// fields' bounds, a hundred lines).
#include <cstdlib>
#include <string_view>

#include "base/zahltext.h"
#include "kbh/fremdrezept.h"

namespace sudlino {

inline void pruefeFeld(const std::string& text, int64_t max) {
    const auto n = alsGanzzahl(text);
    if (!n || *n < 0 || *n > max) std::abort();
}

inline void pruefeFremddatei(std::string_view bytes, Rezeptquelle quelle) {
    const Fremddatei d = fremdinhaltLesen(bytes, quelle);
    if (d.fehler.empty() == d.rezepte.empty()) std::abort();
    for (const Fremdrezept& r : d.rezepte) {
        for (const Planart art : {Planart::Maischen, Planart::Kochen, Planart::Gesamt}) {
            std::string grund;
            const auto plan = fremdplan(art, r, Planoptionen{}, &grund);
            if (!plan) {
                if (grund.empty()) std::abort();
                continue;
            }
            if (!r.fehler.empty()) std::abort();
            for (const Planrast& p : *plan) {
                pruefeFeld(p.Solltemp, 110);
                pruefeFeld(p.Solldauer, 9999);
            }
            if (planzeilen(*plan).size() != Planzeilen) std::abort();
        }
    }
}

}  // namespace sudlino
