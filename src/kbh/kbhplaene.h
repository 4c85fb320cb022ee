#pragma once
// From a KBH brew to what the page shows and to rest programs of ten rests: the text
// `Maischeplan`, the mash plan, the boil plan (every hop addition a rest that ends with
// a brewer call naming the hops) and the whole plan (the boil after the mash). A plan
// is written as the first 100 lines of a recipe file.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/rastplan.h"
#include "kbh/kbhsud.h"

namespace sudlino {

enum class Planart { Maischen, Kochen, Gesamt };

// The page's options, typed and within their bounds.
struct Planoptionen {
    bool RuehrwerkMaischen = false;  // CheckBox44
    bool RuehrwerkKochen = false;    // CheckBox51
    int RWEin = 9999;                // Edit91, seconds 0 … 9999
    int RWAus = 0;                   // Edit92
    int Kochtemperatur = 99;         // ComboBox34, 90 … 110 °C
};

struct Planrast {
    std::string Solltemp = "20", Solldauer = "60", RWEin = "60", RWAus = "60";
    bool Rastwahl = false, Brauerruf = false, Ruehrwerk = false;
    std::string RastMelde, RastName = "ungenutzte Rast", RastTyp = std::string(RastTyp::Ueber);
    bool flagsKlein = false;  // the boil plan writes its flags "true"/"false"
};
using Exportplan = std::array<Planrast, Rastplan::Anzahl>;

std::vector<std::string> Maischeplan(const KbhSud& sud);

Exportplan Maischeexport(const KbhSud& sud, const Planoptionen& o);
Exportplan Kochexport(const KbhSud& sud, const Planoptionen& o);
// Mash rests first, then as many boil rests as fit.
Exportplan Gesamtexport(const Exportplan& maische, const Exportplan& kochen);
Exportplan exportplan(Planart art, const KbhSud& sud, const Planoptionen& o);

inline constexpr int Planzeilen = 100;
// Lines 1 … 100 of the recipe file; the add-on function lines are not written, so
// reading the file sets them to "keine Funktion".
std::vector<std::string> planzeilen(const Exportplan& plan);
bool planSchreiben(const std::filesystem::path& pfad, const Exportplan& plan, std::string* fehler = nullptr);

// A rest name's first word: "Maltoserast (60°-65°)" → "Maltoserast".
std::string ersterTeil(std::string_view name);

}  // namespace sudlino
