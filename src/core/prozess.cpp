#include "core/prozess.h"

namespace sudlino {

Prozess::Prozess(Rastplan& plan, Brauprozess& bp, Messwerte& mw, Einstellungen& einst, Aktoren& aktoren,
                 Schaltaktionen& schalt, Zeitgeber& zeit, Anzeige& anzeige, Meldungen& meldungen, const Uhr& uhr)
    : plan_(plan), bp_(bp), mw_(mw), einst_(einst), aktoren_(aktoren), schalt_(schalt), zeit_(zeit),
      anzeige_(anzeige), meldungen_(meldungen), uhr_(uhr) {}

void Prozess::Start() {}
void Prozess::Pause() {}
void Prozess::Stop() {}
void Prozess::StopKnopf() {}
void Prozess::SprungZurueck() {}
void Prozess::SprungVor() {}
void Prozess::MinutePlus() {}
void Prozess::MinuteMinus() {}
void Prozess::VerzoegerterNeustart() {}
void Prozess::Prozesstakt() {}
void Prozess::Gesamtaktualisierung() {}
void Prozess::AnsichtWechseln() {}

}  // namespace sudlino
