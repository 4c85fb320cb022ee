/*
 * Holds the program's long-lived parts as direct members of one struct, so they share one lifetime
 * and one address for the whole run. Members are built from top to bottom and destroyed from
 * bottom to top, and that order is part of the design. The shared records and displays come first,
 * the modules that take references to them follow, and the drivers and their views stand near the
 * end. Modules meet through those shared records and through signals. Teilesicht and
 * Trockenlaufsicht reach in by member name.
 */
#pragma once
// The program's parts: the records that exist once (rest plan, process, outputs,
// settings) and the modules, each made with the narrow references it needs. The one list
// of them; the program wires them, tests reach them by name.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/anzeige.h"
#include "base/bedienung.h"
#include "base/brauerrufdialog.h"
#include "base/dateidialoge.h"
#include "base/dialoge.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/steuerbefehle.h"
#include "base/steuerwerte.h"
#include "base/uhr.h"
#include "base/warnanzeige.h"
#include "core/aktoren.h"
#include "core/brauerruf.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozess.h"
#include "core/rastplan.h"
#include "core/regelung.h"
#include "core/selbsteinstellung.h"
#include "core/ueberwachung.h"
#include "io/arduino/arduinoanbindung.h"
#include "base/programmstarter.h"
#include "io/outputs/ausgabetreiber.h"
#include "io/outputs/handsteuerung.h"
#include "io/outputs/relaisausgabe.h"
#include "io/temperature/digitemp.h"
#include "io/temperature/temperatureingang.h"
#include "fern/fernzugriff.h"
#include "kbh/kbhseite.h"
#include "log/braulog.h"
#include "log/logansicht.h"
#include "persist/passwortschutz.h"
#include "ui/arduinoansicht.h"
#include "ui/ausgabeansicht.h"
#include "ui/batchanzeige.h"
#include "ui/dialogplatzierung.h"
#include "ui/brauzustandsjournal.h"
#include "ui/einstellungsseiten.h"
#include "ui/einstellungssicherung.h"
#include "ui/fenstertitel.h"
#include "ui/handansicht.h"
#include "ui/programmablauf.h"
#include "ui/prozessansicht.h"
#include "ui/rasteditor.h"
#include "ui/rasttabelle.h"
#include "ui/rezeptbefehle.h"
#include "ui/temperaturansicht.h"
#include "ui/multistart.h"
#include "ui/zeitstart.h"
#include "waechter/stillstandsfrage.h"
#include "waechter/waechteranbindung.h"
#include "ui/geraete.h"

namespace sudlino {

// Declaration order is construction order, whatever the constructor's initializer list says.
// Before moving a member, check which others its constructor calls, because a reference to a later
// member may be bound but not used yet.
struct Sudlinoteile {
    // The loop comes in by reference and is kept as one, so it must outlive this object. The path
    // and the devices are taken by value.
    Sudlinoteile(Schleife& schleife, const Uhr& uhr, Dialoge& dialoge, std::filesystem::path installation,
                 Geraete geraete);
    // Modules keep references to sibling members and lambdas that capture their own address. A
    // copy would still point into the original, so copying is ruled out.
    Sudlinoteile(const Sudlinoteile&) = delete;
    Sudlinoteile& operator=(const Sudlinoteile&) = delete;

    Schleife& schleife;
    Installation inst;
    Anzeige anzeige;
    Warnanzeige warnungen;
    Steuerbefehle befehle;
    Steuerwerte werte;
    Bedienung bedienung;
    Rastplan plan;
    Brauprozess bp;
    Messwerte mw;
    Aktoren aktoren;
    Einstellungen einst;
    Passwortschutz passwortschutz;
    Fensterlage fenster;
    Meldungen meldungen;
    Dialogplatzierung dialogplatzierung;
    Regelung regelung;
    Temperatureingang temperatur;
    // Zeitstart connects to this part's hooks in its constructor, so it has to stay above
    // zeitstart, as does befehle.
    Prozess prozess;
    Prozessansicht prozessansicht;
    RelaisAusgabe relaisausgabe;
    Ausgabeansicht ausgabeansicht;
    Handsteuerung handsteuerung;
    Handansicht handansicht;
    Brauerruf brauerruf;
    Ueberwachung ueberwachung;
    Selbsteinstellung selbsteinstellung;
    Arduinoanbindung arduino;
    Arduinoansicht arduinoansicht;
    Fenstertitel titel;
    Rasttabelle tabelle;
    Rasteditor rasteditor;
    Einstellungsseiten seiten;
    Einstellungssicherung einstellungssicherung;
    Rezeptbefehle rezeptbefehle;
    KbhSeite kbh;
    BrauLog braulog;
    LogAnsicht logansicht;
    Programmablauf ablauf;
    // A reference that the constructor must bind. Teilesicht::programmhaken() does not read it but
    // goes through ablauf.haken.
    Programmhaken& programmhaken;
    Zeitstart zeitstart;
    Multistartfenster multistart;
    Brauzustandsjournal journal;
    Fernzugriff fern;
    // The outside world: drivers of the switching channels, DigiTemp and sensor scripts.
    Programmstarter starter;
    Batchanzeige batchanzeige;
    Trockenstarter trockenstarter;
    Ausgabetreiber treiber;
    Digitemp digitemp;
    // Its constructor connects to signals of temperatur and digitemp, so both must stand above it.
    Temperaturansicht temperaturansicht;
    Waechteranbindung waechter;
    Stillstandsfrage stillstand;
};

}  // namespace sudlino
