/*
 * Lays out the page from top to bottom: the bottom edge of each chart sets where the next one
 * starts, and the last one places the footer.
 */
#include "log/druckseite.h"

#include "base/zahltext.h"

namespace sudlino {

Druckseite berechneDruckseite(const Druckgeraet& g) {
    const int lx = g.aufloesungX, ly = g.aufloesungY;
    Druckseite d;
    d.seite = {lx / 2 + g.versatzX, lx / 2 + g.versatzY, g.papierBreite - lx / 2 + g.versatzX,
               g.papierHoehe - ly / 2 + g.versatzY};
    d.titel = {d.seite.links + lx / 4, d.seite.oben};
    const int links = d.seite.links, rechts = d.seite.rechts - 60;
    int oben = d.seite.oben + g.titelhoehe + lx / 4;
    for (size_t i = 0; i < d.diagramme.size(); ++i) {
        const Druckpunkt s = g.diagrammgroesse[i];
        // The printed chart keeps the shape it has on the screen.
        const int hoehe = s.x > 0 ? static_cast<int>(runde(static_cast<double>(s.y) / s.x * (rechts - links))) : 0;
        d.diagramme[i] = {links, oben, rechts, oben + hoehe};
        oben = d.diagramme[i].unten + lx / 10;
    }
    d.fusszeile = {d.seite.links + lx / 4, d.diagramme.back().unten + ly / 5};
    return d;
}

}  // namespace sudlino
