#pragma once
// Recipes from the files of other brewing programs: BeerXML 1.0 (the open exchange
// format) and the JSON of "Maische Malz und Mehr". Each reader gives the brew the KBH
// reader gives (rests, boil time, first-wort hops, additions, post-isomerisation), so one
// plan builder makes the mash, boil and whole plans of every source. What a plan cannot
// hold (dry hops, decoctions done by hand) is listed in the recipe's notices; a value a
// rest cannot take (a rest at 150 °C, a time of -5 min, no rest at all) makes the recipe
// unusable with a German reason, and no plan is written from it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kbh/kbhplaene.h"
#include "kbh/kbhsud.h"

namespace sudlino {

enum class Rezeptquelle { Kbh, BeerXml, Mmum };
// The items of the page's source choice, in this order.
inline constexpr std::array<std::string_view, 3> Quellentexte = {"KBH Datenbank", "BeerXML Datei", "MMuM JSON Datei"};
// The same on the command line (--quelle).
inline constexpr std::array<std::string_view, 3> Quellennamen = {"kbh", "beerxml", "mmum"};
std::optional<Rezeptquelle> quelleAusName(std::string_view name);

struct Fremdrezept {
    KbhSud sud;                          // Sudname is the recipe's name
    bool maische = false, kochen = false;  // whether the file gives a mash, a boil
    std::vector<std::string> hinweise;   // what the plans leave to the brewer
    std::string fehler;                  // why the recipe gives no plan; empty when it does
};

struct Fremddatei {
    std::vector<Fremdrezept> rezepte;    // in the order of the file
    std::vector<std::string> hinweise;   // about the file as a whole (its encoding)
    std::string fehler;                  // the file cannot be read at all
};

// A recipe file is a few kilobytes, an export of a whole library a few megabytes; a
// larger file is refused before it is parsed.
inline constexpr size_t Fremdrezeptgrenze = size_t{16} << 20;
// Nesting deeper than any recipe format has is refused, not followed.
inline constexpr int Verschachtelungsgrenze = 64;

// The source a file's first bytes tell: the SQLite header, "<" (XML) or "{" / "[" (JSON)
// after a byte-order mark and blanks; nothing for anything else.
std::optional<Rezeptquelle> quelleErkennen(std::string_view anfang);

// The file's recipes; `quelle` chooses the reader (nothing: told by the content). A KBH
// database is no recipe file: its fehler says so.
Fremddatei fremddateiLesen(const std::filesystem::path& pfad, std::optional<Rezeptquelle> quelle = std::nullopt);
Fremddatei fremdinhaltLesen(std::string_view inhalt, Rezeptquelle quelle);

// The plan of a recipe, or nothing with the reason (the recipe's own fault, a mash plan
// of a recipe without a mash, a boil plan of a mash profile).
std::optional<Exportplan> fremdplan(Planart art, const Fremdrezept& r, const Planoptionen& o, std::string* fehler);

// ---- for the readers ----

// The text as UTF-8: as it is when it is UTF-8 (a UTF-8 byte-order mark dropped),
// otherwise read as Windows-1252, which also holds every ISO-8859-1 letter.
std::string alsUtf8(std::string_view bytes, bool* umgewandelt = nullptr);
bool istUtf8(std::string_view bytes);

// Checks a value of the source against what a rest field holds and keeps its text for
// the page. `was` names the value for the brewer ("Rast 2 (Maltose)"); a fault goes to
// r.fehler, which the first fault sets.
std::optional<KbhZahl> temperaturWert(Fremdrezept& r, std::optional<double> x, const std::string& was);
std::optional<KbhZahl> minutenWert(Fremdrezept& r, std::optional<double> x, const std::string& was);
// Grams of a hop; a text of its grams for the brewer call.
std::optional<std::string> grammWert(Fremdrezept& r, std::optional<double> gramm, const std::string& was);
void fehler(Fremdrezept& r, std::string text);
// A number of the file's text: blanks around it allowed, "." as separator.
std::optional<double> zahlAusText(std::string_view text);
// The last checks every reader shares: rests within what the table holds, mashing in
// at the first rest's temperature when the source names none.
void rezeptAbschliessen(Fremdrezept& r);
// Days, hours or minutes as the brewer reads them ("3 Tage", "90 min").
std::string dauerText(double minuten);

}  // namespace sudlino
