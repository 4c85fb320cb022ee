/*
 * Stands in for the printer in a dry run: a print request becomes a trace line and counts as
 * cancelled, while the brew sheet is really written as a PDF. The sheet sets the protocol's lines
 * page by page and then puts the charts on a page of their own, each scaled into its frame by
 * kurve. Vertical positions grow downwards from the top margin.
 */
#include "sim/simdrucker.h"

#include <algorithm>

#include "log/brauprotokoll.h"
#include "log/pdfdatei.h"
#include "sim/jsonzeile.h"

namespace sudlino {

namespace {

constexpr double Rand = 48.0;

// One chart in its frame: the curve scaled into it, time across, value up.
void kurve(Pdfdatei& pdf, const std::vector<Logpunkt>& punkte, const Logkurven& k, double oben, double hoehe,
           double min, double max, double grau) {
    const double breite = Pdfdatei::Breite - 2 * Rand;
    // Both spans have a floor, so a log of a single moment or a constant value does not divide by
    // zero. Values beyond min and max are clamped to the frame's edge; times are not.
    const double spanne = std::max<double>(1.0, static_cast<double>(k.zeitBis - k.zeitVon));
    const double wertspanne = max > min ? max - min : 1.0;
    std::vector<Pdfdatei::Punkt> linie;
    for (const Logpunkt& p : punkte)
        linie.push_back({Rand + breite * static_cast<double>(p.ms - k.zeitVon) / spanne,
                         oben + hoehe - hoehe * std::clamp((p.wert - min) / wertspanne, 0.0, 1.0)});
    pdf.linie(linie, 0.8, grau);
}

}  // namespace

Druckergebnis Simdrucker::drucken(const LogAnsicht& ansicht) {
    std::string aus;
    JsonZeile z(aus);
    z.ganzzahl("t", sekunde_()).text("Druckdialog", "Log drucken");
    z.text("Titel", ansicht.kurven().titel).text("Fusszeile", ansicht.kurven().fusszeile);
    jsonFlagAnhaengen(z.feld("Gedruckt"), false);
    z.schliessen();
    zeile_(aus);
    return Druckergebnis::Abgebrochen;
}

}  // namespace sudlino

namespace sudlino {

bool Simdrucker::brauprotokollSchreiben(const LogAnsicht& ansicht, const std::filesystem::path& datei) {
    Pdfdatei pdf;
    double y = Rand;
    for (const std::string& zeile : brauprotokollZeilen(ansicht.brauprotokoll())) {
        const bool ueberschrift = zeile.starts_with("# ");
        const double punkte = ueberschrift ? 14 : 10, hoehe = punkte * 1.3;
        // The gap above a heading is left out at the top of a page. It is added before the page
        // check, so it counts towards the space needed.
        if (ueberschrift && y > Rand) y += hoehe / 2;
        if (y + hoehe > Pdfdatei::Hoehe - Rand) {
            pdf.neueSeite();
            y = Rand;
        }
        pdf.text(Rand, y + punkte, punkte, ueberschrift, ueberschrift ? zeile.substr(2) : zeile);
        y += hoehe;
    }
    // The page of the five charts: the temperatures, then the four outputs' bands.
    const Logkurven& k = ansicht.kurven();
    pdf.neueSeite();
    pdf.text(Rand, Rand + 18, 18, true, k.titel);
    const double breite = Pdfdatei::Breite - 2 * Rand, hoch = 250, band = 90, abstand = 12;
    // With four bands, oben runs from 84 over 346 to 754, and the footer's text sits at 764.
    double oben = Rand + 36;
    pdf.rahmen(Rand, oben, breite, hoch);
    // Target and actual temperature share one scale, so the distance between the curves can be
    // read off.
    kurve(pdf, k.soll, k, oben, hoch, k.tempMin, k.tempMax, 0.5);
    kurve(pdf, k.ist, k, oben, hoch, k.tempMin, k.tempMax, 0.0);
    oben += hoch + abstand;
    for (const auto& b : k.baender) {
        // Starting from 0 and 1 makes an on/off output use the full band, while larger values
        // widen the range.
        double min = 0, max = 1;
        for (const Logpunkt& p : b) min = std::min(min, p.wert), max = std::max(max, p.wert);
        pdf.rahmen(Rand, oben, breite, band);
        kurve(pdf, b, k, oben + 4, band - 8, min, max, 0.0);
        oben += band + abstand;
    }
    pdf.text(Rand, oben + 10, 10, false, k.fusszeile);
    return pdf.schreiben(datei);
}

}  // namespace sudlino
