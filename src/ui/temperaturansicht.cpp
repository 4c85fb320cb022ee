/*
 * Turns signals of the temperature input and of DigiTemp into texts, pictures and visibility on
 * the shared Anzeige. The constructor does the wiring, and from then on control arrives only
 * through the connected handlers. Settings, rest plan and process state are read afresh when a
 * handler needs them, so nothing is cached here.
 */
#include "ui/temperaturansicht.h"

#include <algorithm>
#include <cstdint>

#include "base/zahltext.h"

namespace sudlino {

namespace {
// Rounded for picture and title; a garbled reading far off the scale must not overflow.
int64_t gerundet(double v) { return runde(std::clamp(v, -1e15, 1e15)); }
}  // namespace

// The handlers capture this object's address, so it must not move and no signal may fire after it
// is gone. Digitemp is needed only for connecting and is not kept.
Temperaturansicht::Temperaturansicht(Temperatureingang& eingang, Digitemp& digitemp, Anzeige& anzeige,
                                     const Installation& inst, const Einstellungen& einst, const Rastplan& plan,
                                     const Brauprozess& bp)
    : eingang_(eingang), anzeige_(anzeige), inst_(inst), einst_(einst), plan_(plan), bp_(bp) {
    auto& h = eingang.haken;
    h.angezeigt.verbinden([this](double v) { messwertZeigen(v); });
    h.titelNeu.verbinden([this](double v) { titelZeigen(v); });
    h.zusatzfunktionen.verbinden([this](int summe) {
        bildSetzen(Steuer::BitBtn65, summe != 0 ? "Graphics\\arduino_gruen.bmp" : "Graphics\\arduino_rot.bmp");
    });
    h.fehlwert.verbinden([this](bool an) { anzeige_.setzeSichtbar(Steuer::Image7, an); });
    h.simulation.verbinden([this](bool an) { simulationZeigen(an); });
    h.schieber.verbinden([this](int p) { anzeige_.setzeWert(Steuer::TrackBar1, p); });
    h.quelle.verbinden([this](const Quellenwahl& q) { quelleZeigen(q); });
    h.zielposition.verbinden([this](int p) { anzeige_.setzeWert(Steuer::UpDown2, p); });
    digitemp.sensorGewaehlt.verbinden([this](int sensor) { sensorZeigen(sensor); });
}

// The picture is limited to the whole degrees 0 to 100, while the digits show the reading as it
// came. At 63.6 the picture is Thermo64.jpg. At -3.2 it is Thermo0.jpg and at 130 Thermo100.jpg,
// but Panel1 still tells -3.2 and 130.
void Temperaturansicht::messwertZeigen(double v) {
    const int64_t r = v < 0 ? 0 : gerundet(v);
    bildSetzen(Steuer::Image1, "Graphics\\Thermo" + ganzzahlText(v > 100 ? 100 : r) + ".jpg");
    anzeige_.setzeText(Steuer::Panel1, festkomma(v, 1) + " °C");
}

void Temperaturansicht::titelZeigen(double v) {
    // The current rest serves as an index into the plan, so a value outside 0 to Rastplan::Anzahl
    // falls back to entry 0 instead of reading past the plan.
    const int rast = bp_.AktuelleRast >= 0 && bp_.AktuelleRast <= Rastplan::Anzahl ? bp_.AktuelleRast : 0;
    anzeige_.setzeText(Steuer::Taskleiste, einst_.wert(EZ::KesselName) + " - " + ganzzahlText(gerundet(v)) + "°C, " +
                                               ganzzahlText(plan_[rast].Fortschritt) + "%");
}

void Temperaturansicht::simulationZeigen(bool an) {
    anzeige_.setzeText(Steuer::Button20, an ? "Simulation Aus" : "Simulation Ein");
    anzeige_.setzeSichtbar(Steuer::Label66, an);
    anzeige_.setzeSichtbar(Steuer::TrackBar1, an);
}

void Temperaturansicht::quelleZeigen(const Quellenwahl& q) {
    // The Arduino page also stays visible when another source measures, as long as the setting is
    // on.
    anzeige_.setzeSichtbar(Steuer::TabSheet8, q.arduino || einst_.flag(EZ::Arduino));
    anzeige_.setzeSichtbar(Steuer::GroupBox5, !q.arduino && !q.digitemp);
    anzeige_.setzeSichtbar(Steuer::GroupBox9, q.digitemp);
    anzeige_.setzeSichtbar(Steuer::UpDown1, q.digitemp);
    // For other sources the sensor number is not taken over, so the control keeps its last
    // position.
    if (q.digitemp) anzeige_.setzeWert(Steuer::UpDown1, q.sensor);
    anzeige_.setzeText(Steuer::Label63, q.digitemp ? "IST S" + ganzzahlText(q.sensor) : "IST");
}

// The label names the sensor only while DigiTemp is the source; otherwise it reads "IST".
void Temperaturansicht::sensorZeigen(int sensor) {
    anzeige_.setzeWert(Steuer::UpDown1, sensor);
    if (eingang_.Temperaturquelle() == Temperaturmessung::Digitemp)
        anzeige_.setzeText(Steuer::Label63, "IST S" + ganzzahlText(sensor));
}

// A picture that is not there leaves the old one in place.
void Temperaturansicht::bildSetzen(Steuer steuer, const std::string& bild) {
    // Look for the file only when the picture changes; the tick shows the same one most seconds.
    if (anzeige_.bild(steuer) != bild && vorhanden(inst_.pfad(bild))) anzeige_.setzeBild(steuer, bild);
}

}  // namespace sudlino
