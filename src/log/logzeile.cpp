/*
 * Takes one sample of the process and writes it as a log line. aus copies the time, outputs,
 * brewer call and temperatures, and text formats that copy alone, so later changes in the process
 * do not reach the line.
 */
#include "log/logzeile.h"

#include <charconv>
#include <cmath>

namespace sudlino {

std::string logZahl(double x) {
    if (x == 0.0) x = 0.0;  // no "-0"
    char b[40];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
    const auto [p, ec] = std::to_chars(b, b + sizeof b, x, std::chars_format::general, 15);
    return ec == std::errc{} ? std::string(b, p) : std::string("0");
}

LogZeile LogZeile::aus(const Brauprozess& bp, const Messwerte& mw, const Aktoren& aktoren, const Uhr& uhr) {
    LogZeile z;
    z.zeit = uhr.jetzt();
    // An output counts as on at any value above zero.
    z.heizung = aktoren[Ausgang::Heizung] > 0;
    z.ruehrwerk = aktoren[Ausgang::Ruehrwerk] > 0;
    z.drittesRelais = aktoren[Ausgang::Pumpe] > 0;
    z.alarm = bp.Brauerrufoffen;
    z.ist = mw.Isttemperatur;
    z.soll = mw.Solltemperatur;
    return z;
}

std::string LogZeile::text() const {
    std::string t = zeit.text("dd.mm.yyyy;hh:nn:ss;");
    for (bool f : {heizung, ruehrwerk, drittesRelais, alarm}) t += f ? "1;" : "0;";
    t += logZahl(ist);
    t += ';';
    t += logZahl(soll);
    t += ';';
    return t;
}

std::string lueckenzeile(uint64_t verloren, uint64_t nachgetragen) {
    return std::string(Lueckenmarke) + std::to_string(verloren) + " Zeilen verloren, " + std::to_string(nachgetragen) +
           " Zeilen nachgetragen";
}

}  // namespace sudlino
