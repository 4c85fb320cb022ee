/*
 * Converts between the texts of a rest's fields and numbers.
 */
#include "core/rastplan.h"

#include "base/zahltext.h"

namespace sudlino {

std::optional<std::string> zahlfeld(std::string_view text, const Zahlbereich& bereich) {
    if (text.empty()) return "0";
    const auto n = alsGanzzahl(text);
    // Both limits belong to the range: for Solltempbereich 110 is accepted, 111 gives nothing.
    if (!n || *n < bereich.min || *n > bereich.max) return std::nullopt;
    return ganzzahlText(*n);
}

int Rast::solltempZahl() const { return static_cast<int>(ganzzahlOder(Solltemp, 0)); }
int Rast::solldauerZahl() const { return static_cast<int>(ganzzahlOder(Solldauer, 0)); }
int Rast::restdauerZahl() const { return static_cast<int>(ganzzahlOder(Restdauer, 0)); }

int Rastplan::Restsumme() const {
    int summe = 0;
    // Waiting zero-duration rests add nothing, so a sum of 0 alone does not prove the program
    // finished.
    for (int n = 1; n <= Anzahl; ++n) summe += (*this)[n].restdauerZahl();
    return summe;
}

}  // namespace sudlino
