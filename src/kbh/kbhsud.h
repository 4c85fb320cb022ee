#pragma once
// What a KBH database holds about its brews, read in the two schemas KBH has written:
// the old one (db_Version below 2000: tables Sud, Rasten, Hopfengaben) and the current
// one (2000 and later: mash steps in Maischplan, hop moments in Hopfengaben.Vorderwuerze).
// A brew's data come in six guarded blocks; a value a block cannot use ends that block
// (the page says "Kein Eintrag in DB vorhanden."), while a failing statement means the
// database itself cannot be read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kbh/kbhdatenbank.h"

namespace sudlino {

enum class KbhSchema { Alt, Aktuell };
inline constexpr int64_t AktuellesSchemaAb = 2000;

enum class Sudfilter { Alle, Ungebraut, Gebraut, Unverbraucht, Verbraucht };
// The items of ComboBox43, in this order.
inline constexpr std::array<std::string_view, 5> Filtertexte = {"Alle", "ungebraut", "gebraut", "unverbraucht",
                                                                "verbraucht"};
// The filter of an item text (letter case ignored); nothing for any other text.
std::optional<Sudfilter> filterAusText(std::string_view text);

// A number from the database and the form in which the page shows it.
struct KbhZahl {
    double wert = 0;
    std::string text;
};

// One brew of a filter's result, its values as the database holds them.
struct Sudeintrag {
    KbhWert ID, Sudname, Einmaischen, Kochdauer, Nachisomerisierung;
};

struct KbhRast {
    std::string name;
    KbhZahl temp, dauer;
};

struct KbhHopfen {
    std::string menge;  // grams, as the page shows them
    std::string name;
    double zeit = 0;    // minutes before the end of the boil (additions)
};

enum class Sudblock { Sud, Rasten, Kochdauer, Vorderwuerze, Gaben, Nachisomerisierung };

// The shown brew with everything its mash plan and its plans need.
struct KbhSud {
    KbhSchema schema = KbhSchema::Alt;
    std::optional<int64_t> ID;
    std::string Sudname;
    std::optional<KbhZahl> einmaischen, kochdauer, nachisomerisierung;
    std::vector<KbhRast> rasten;
    std::vector<KbhHopfen> vorderwuerze;  // first-wort hops, database order
    std::vector<KbhHopfen> gaben;         // boil additions, by Zeit descending
    std::vector<KbhHopfen> ausschlag;     // current schema: at knock-out / whirlpool
    std::vector<KbhHopfen> maischehopfen; // recipe files: hops that go in with the malt
    std::vector<Sudblock> fehlend;        // blocks that found no usable entry, in order
};

class KbhLeser {
public:
    // Detects the schema and checks that the tables and columns an import reads are
    // there; nothing, with the reason, when the database cannot serve.
    static std::optional<KbhLeser> pruefe(const KbhDatenbank& db, KbhFehler* fehler);

    KbhSchema schema() const { return schema_; }
    // The brews of a filter, in database order.
    std::optional<std::vector<Sudeintrag>> sude(Sudfilter filter, KbhFehler* fehler) const;
    // Rests and hops of one brew of the result.
    std::optional<KbhSud> sud(const Sudeintrag& eintrag, KbhFehler* fehler) const;

private:
    KbhLeser(const KbhDatenbank& db, KbhSchema schema) : db_(&db), schema_(schema) {}
    bool rastenLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const;
    bool maischplanLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const;
    bool hopfenLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const;
    bool gabenLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const;

    const KbhDatenbank* db_;
    KbhSchema schema_;
};

}  // namespace sudlino
