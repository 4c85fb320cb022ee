// Writes the example recipes "Rezepte/*.rzt" and the start-up rest program
// "Setup/settings.txt" with the program's own recipe writer.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "persist/rezeptdatei.h"

namespace {
using namespace sudlino;

// One rest of an example. The last two members have defaults, so a usual mash step needs just four
// values in the list.
struct Schritt {
    const char* name;
    int temperatur, dauer;
    const char* ruf;  // brewer call, "" for none
    std::string_view typ = RastTyp::Ueber;
    bool ruehren = true;
};

struct Beispiel {
    const char* datei;
    std::vector<Schritt> schritte;
};

const std::vector<Beispiel>& beispiele() {
    // Static, so the returned reference stays valid. The order matters: main takes the first entry
    // as the start-up rest program.
    static const std::vector<Beispiel> b = {
        {"Pils.rzt",
         {{"Einmaischen", 57, 0, "Malz einfüllen"},
          {"Maltoserast", 63, 40, ""},
          {"Verzuckerung", 72, 20, "Jodprobe machen"},
          {"Abmaischen", 78, 0, "Abmaischen, Läutern beginnen"}}},
        {"Weizen.rzt",
         {{"Einmaischen", 37, 0, "Malz einfüllen"},
          {"Ferulasäurerast", 45, 15, ""},
          {"Eiweißrast", 52, 15, ""},
          {"Maltoserast", 63, 35, ""},
          {"Verzuckerung", 72, 25, "Jodprobe machen"},
          {"Abmaischen", 78, 0, "Abmaischen, Läutern beginnen"}}},
        {"Kochen.rzt",
         {{"Aufheizen", 99, 0, "Kochbeginn: Bitterhopfen geben", RastTyp::Ueber, false},
          {"Kochen", 99, 80, "Aromahopfen geben", RastTyp::Unabhaengig, false},
          {"Nachkochen", 99, 10, "Kochende: Whirlpool starten", RastTyp::Unabhaengig, false}}},
    };
    return b;
}

Rastplan plan(const Beispiel& b) {
    Rastplan p;
    // Runs over all rests of the plan, not just the used ones, so the unused ones get a numbered
    // name too. Pils has four steps, so from "Rast 5" on only the name is set.
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        Rast& r = p[k];
        r.RastName = "Rast " + std::to_string(k);
        if (static_cast<size_t>(k) > b.schritte.size()) continue;
        // Rests count from 1, the steps from 0.
        const Schritt& s = b.schritte[static_cast<size_t>(k - 1)];
        r.Rastwahl = true;
        r.RastName = s.name;
        r.Solltemp = std::to_string(s.temperatur);
        r.Solldauer = std::to_string(s.dauer);
        // The call is switched on exactly when it has a text, so flag and text cannot disagree.
        r.Brauerruf = *s.ruf != '\0';
        r.RastMelde = s.ruf;
        r.RastTyp = std::string(s.typ);
        r.Ruehrwerk = s.ruehren;
    }
    return p;
}
}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means a wrong call, 1 a file that could not be written.
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: beispielrezepte <Datenordner>\n");
        return 2;
    }
    const std::filesystem::path daten = argv[1];
    std::filesystem::create_directories(daten / "Rezepte");
    std::filesystem::create_directories(daten / "Setup");
    std::string fehler;
    for (const auto& b : beispiele()) {
        if (!RezeptSpeichern(daten / "Rezepte" / b.datei, plan(b), &fehler)) {
            std::fprintf(stderr, "%s\n", fehler.c_str());
            return 1;
        }
    }
    // The start-up program is the same plan as the first example recipe, written with the alarm
    // and display settings the file also holds.
    if (!StarteinstellungenSpeichern(daten / "Setup" / "settings.txt", plan(beispiele().front()), "Alarm pulsen",
                                     "Gesamtrast", 0, "10", &fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return 0;
}
