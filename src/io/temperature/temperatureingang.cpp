#include "io/temperature/temperatureingang.h"

namespace sudlino {

Temperatureingang::Temperatureingang(Installation& inst, Einstellungen& einst, Messwerte& mw, const Rastplan& plan,
                                     const Brauprozess& bp, Anzeige& anzeige, Meldungen& meldungen)
    : inst_(inst), einst_(einst), mw_(mw), plan_(plan), bp_(bp), anzeige_(anzeige), meldungen_(meldungen) {}

void Temperatureingang::Temperaturtakt() {}
void Temperatureingang::KorrekturwertAnwenden() {}
void Temperatureingang::KorrekturfaktorAnwenden() {}
void Temperatureingang::DateinameUebernehmen() {}
void Temperatureingang::QuelleWechseln() {}
void Temperatureingang::SimulationUmschalten() {}
void Temperatureingang::ZielNachstellen(int) {}
void Temperatureingang::TemperaturNeustart() {}
void Temperatureingang::VerlaufFuellen() {}

}  // namespace sudlino
