/*
 * Gives the dry run references to the records, writers and devices inside Sudlinoteile, plus a few
 * steps that touch several parts at once. The plain accessors only forward, so a caller works on
 * the live program and not on a snapshot.
 */
#include "ui/trockenlaufsicht.h"

#include <stdexcept>
#include <string>

#include "persist/rezeptdatei.h"
#include "ui/sudlinoteile.h"

namespace sudlino {

const Messwerte& Trockenlaufsicht::messwerte() const { return t_.mw; }
const Rastplan& Trockenlaufsicht::rastplan() const { return t_.plan; }
const Aktoren& Trockenlaufsicht::aktoren() const { return t_.aktoren; }
const Stillstandsfrage& Trockenlaufsicht::stillstandsfrage() const { return t_.stillstand; }
Bedienung& Trockenlaufsicht::bedienung() { return t_.bedienung; }
const Bedienung& Trockenlaufsicht::bedienung() const { return t_.bedienung; }
const Steuerwerte& Trockenlaufsicht::steuerwerte() const { return t_.werte; }
RelaisAusgabe& Trockenlaufsicht::relaisausgabe() { return t_.relaisausgabe; }
Einstellungssicherung& Trockenlaufsicht::einstellungssicherung() { return t_.einstellungssicherung; }
Temperatureingang& Trockenlaufsicht::temperatureingang() { return t_.temperatur; }
BrauLog& Trockenlaufsicht::braulog() { return t_.braulog; }
Selbsteinstellung& Trockenlaufsicht::selbsteinstellung() { return t_.selbsteinstellung; }

// Built anew at each call from the input's current file name, so a change of that name shows at
// once.
std::filesystem::path Trockenlaufsicht::temperaturdatei() const {
    return t_.inst.pfad("Temperatur\\" + t_.temperatur.Temperaturdatei());
}

// The loop is asked by name, so timers of all modules are found without knowing their owner. A
// null answer becomes an exception, so callers never get an empty reference.
Timer& Trockenlaufsicht::timer(std::string_view name) const {
    if (Timer* t = t_.schleife.timer(name)) return *t;
    throw std::out_of_range("kein Timer " + std::string(name));
}

void Trockenlaufsicht::rezeptUebernehmen(const std::filesystem::path& pfad) {
    // The plan is filled first, because the table pictures and the editor view are refreshed
    // afterwards.
    RezeptLaden(pfad, t_.plan);
    t_.rezeptbefehle.datei = pfad;
    t_.tabelle.TypbilderZeigen();
    t_.rasteditor.EinstellansichtZeigen();
    t_.titel.setzeRezeptname(Rezeptname(pfad.generic_string()));
    t_.titel.titelSetzen();
}

}  // namespace sudlino
