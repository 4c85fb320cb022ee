#include "ui/kartenfelder.h"

namespace sudlino {

namespace {
struct Kartenfeld {
    Steuer name;
    bool Kartenart::*braucht;
};
constexpr Kartenfeld Kartenfelder[] = {
    {Steuer::ComboBox16, &Kartenart::geraeteindex}, {Steuer::Label111, &Kartenart::geraeteindex},
    {Steuer::ComboBox7, &Kartenart::seriell},       {Steuer::Label76, &Kartenart::seriell},
    {Steuer::Button21, &Kartenart::neuinitialisieren},
};
}  // namespace

void KartenfelderZeigen(const Einstellungen& einst, Anzeige& anzeige) {
    // A type none of the five (read from a file) leaves no choice and the card in force.
    const auto karte =
        einst.wert(EZ::Kartentyp).empty() ? einst.kopie().karte() : einst.auswahl<Kartentyp>(EZ::Kartentyp);
    for (const auto& f : Kartenfelder) anzeige.setzeSichtbar(f.name, karte && beschreibung(*karte).*f.braucht);
}

}  // namespace sudlino
