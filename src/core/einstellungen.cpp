#include "core/einstellungen.h"

namespace sudlino {

const std::vector<Einstellungszeile>& einstellungstabelle() {
    static const std::vector<Einstellungszeile> t;
    return t;
}
const Einstellungszeile& einstellungszeile(int zeile) { return einstellungstabelle()[static_cast<size_t>(zeile - 1)]; }
std::optional<int> zeileZuSchluessel(std::string_view) { return std::nullopt; }
Einstellungen::Einstellungen() {}
int Einstellungen::position(int) const { return 0; }
int Einstellungen::auswahlIndex(int) const { return -1; }
int Einstellungen::ganzzahl(int, int e) const { return e; }
double Einstellungen::zahl(int, double e) const { return e; }
bool Einstellungen::anwenden(int, std::string_view) { return true; }
std::string Einstellungen::dateiwert(int) const { return {}; }
void Einstellungen::arbeitskopienAuffrischen() {}

}  // namespace sudlino
