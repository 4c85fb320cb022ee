/*
 * Joins the hint texts of the plug kinds into one sentence at the first call and keeps it for
 * later ones.
 */
#include "core/geraetearten.h"

namespace sudlino {

const std::string& steckdosentypHinweis() {
    static const std::string hinweis = [] {
        std::string h = "Steckdosentyp: ";
        const auto arten = auswahltexte(Steckdosentyp{});
        for (size_t i = 0; i < arten.size(); ++i) {
            // The last entry is tested first, so " oder " wins over a line break: with three
            // kinds, i = 2 gets " oder ", with four it gets the break.
            if (i > 0) h += i + 1 == arten.size() ? " oder " : i % 2 == 0 ? ",\r\n" : ", ";
            h += arten[i].hinweis;
        }
        return h;
    }();
    return hinweis;
}

}  // namespace sudlino
