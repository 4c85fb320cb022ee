#include "core/schaltaktionen.h"

namespace sudlino {

Schaltaktionen::Schaltaktionen(Aktoren& aktoren, Anzeige& anzeige, Zeitgeber& zeit, Einstellungen& einst)
    : aktoren_(aktoren), anzeige_(anzeige), zeit_(zeit), einst_(einst) {}

void Schaltaktionen::HeizungEinschalten() {}
void Schaltaktionen::HeizungAusschalten() {}
void Schaltaktionen::KuehlungEinschalten() {}
void Schaltaktionen::KuehlungAusschalten() {}
void Schaltaktionen::RuehrwerkEinschalten() {}
void Schaltaktionen::RuehrwerkAusschalten() {}
void Schaltaktionen::AlarmEinschalten() {}
void Schaltaktionen::AlarmAusschalten() {}
int Schaltaktionen::einwert(Ausgang) const { return 1; }
void Schaltaktionen::setze(Ausgang, bool, const char*, const char*, const char*) {}

}  // namespace sudlino
