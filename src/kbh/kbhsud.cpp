/*
 * Turns the rows of a KBH database into a brew's rests, hops and times, for both schemas. `pruefe`
 * picks the schema and hands out a `KbhLeser` once the tables and columns named in the statements
 * below are found. `sude` then fetches the brews of a filter with their raw values, and `sud`
 * converts one of them, letting the rest and hop readers fill the same `KbhSud`. A failing
 * statement ends the call with nothing and the reason in `fehler`, while an unusable value adds
 * its block to `fehlend` and the reading goes on with the next block.
 */
#include "kbh/kbhsud.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "base/zahltext.h"
#include "kbh/kbhtext.h"

namespace sudlino {

namespace {
// Both members only refer to their data. The lists stay valid because the tables below are
// constants at namespace scope, which keep the arrays behind them alive.
struct Tabelle {
    std::string_view name;
    std::initializer_list<std::string_view> spalten;
};

// What an import reads; everything else in the file is left alone.
const Tabelle AlteTabellen[] = {
    {"Sud",
     {"ID", "Sudname", "EinmaischenTemp", "KochdauerNachBitterhopfung", "Nachisomerisierungszeit", "BierWurdeGebraut",
      "BierWurdeVerbraucht"}},
    {"Rasten", {"SudID", "RastName", "RastTemp", "RastDauer"}},
    {"Hopfengaben", {"SudID", "Vorderwuerze", "erg_Menge", "Name", "Zeit"}},
};
// A column added to one of the statements belongs here too, or a database without it passes
// `pruefe` and fails later. Status is read by the filters alone.
const Tabelle AktuelleTabellen[] = {
    {"Sud", {"ID", "Sudname", "Kochdauer", "Nachisomerisierungszeit", "Status"}},
    {"Maischplan", {"ID", "SudID", "Typ", "Name", "TempRast", "DauerRast"}},
    {"Hopfengaben", {"SudID", "Vorderwuerze", "erg_Menge", "Name", "Zeit"}},
};

// The filters by schema. Old databases keep two flags; the current KBH one status
// (0 recipe, 1 brewed, 2 bottled, 3 used up).
constexpr std::string_view AlteFilter[] = {"", " WHERE BierWurdeGebraut = 0", " WHERE BierWurdeGebraut = 1",
                                           " WHERE BierWurdeVerbraucht = 0", " WHERE BierWurdeVerbraucht = 1"};
// The value of `Sudfilter` is the index, so the order must follow that enum. The groups overlap: a
// bottled brew (2) is found by "Status >= 1" and by "Status < 3". A NULL status matches none of
// the conditions and shows up only without a filter.
constexpr std::string_view AktuelleFilter[] = {"", " WHERE Status = 0", " WHERE Status >= 1", " WHERE Status < 3",
                                               " WHERE Status >= 3"};

// Both brew statements deliver five columns in the order of `Sudeintrag`, because `sude` reads
// them by position.
constexpr std::string_view AlteSude =
    "SELECT ID, Sudname, EinmaischenTemp, KochdauerNachBitterhopfung, Nachisomerisierungszeit FROM Sud";
// The NULL keeps the place of the mash-in temperature, which this schema holds in Maischplan.
constexpr std::string_view AktuelleSude = "SELECT ID, Sudname, NULL, Kochdauer, Nachisomerisierungszeit FROM Sud";

// The brew ID is bound; the rows come as the database keeps them. Equal times keep
// that order too (rowid), so the same file always gives the same plan.
constexpr std::string_view RastenSql = "SELECT RastName, RastTemp, RastDauer FROM Rasten WHERE SudID = ?1";
// The order matters: `maischplanLesen` takes the first mashing-in step, or else the first rest,
// for the mash-in temperature.
constexpr std::string_view MaischplanSql =
    "SELECT Typ, Name, TempRast, DauerRast FROM Maischplan WHERE SudID = ?1 ORDER BY ID";
constexpr std::string_view HopfenSql = "SELECT Vorderwuerze, erg_Menge, Name, Zeit FROM Hopfengaben WHERE SudID = ?1";
// Zeit counts minutes before the end of the boil, so descending order is the order of adding: 60
// comes before 10.
constexpr std::string_view GabenSql =
    "SELECT Vorderwuerze, erg_Menge, Name, Zeit FROM Hopfengaben WHERE SudID = ?1 ORDER BY Zeit DESC, rowid";

// Hop moments of the current schema.
enum Zeitpunkt : int64_t { Kochen = 0, Vorderwuerze = 1, Kochbeginn = 2, Waehrend = 3, Kochende = 4, Ausschlag = 5 };

// Works byte by byte. The lambda takes `unsigned char` because `std::tolower` is undefined for
// negative values, which a plain char above 0x7F can have.
std::string klein(std::string_view s) {
    std::string k(s);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k;
}

// The database's own text of a number (old schema) or its shortest decimal form.
std::optional<KbhZahl> zahl(const KbhWert& w, bool eigenerText) {
    const auto x = w.alsZahl();
    if (!x) return std::nullopt;
    // A text "57.0" in an old database stays "57.0", while the current schema shows 57.
    return KbhZahl{*x, eigenerText ? kbhText(w.text) : kuerzesteZahl(*x)};
}

// The current KBH keeps computed grams with all their digits; it shows two decimals.
std::string gramm(const KbhWert& w) {
    // An amount that is no number is shown as its text and does not end the block.
    const auto x = w.alsZahl();
    return x ? grammText(*x) : kbhText(w.text);
}

// Returns the statement with the brew ID bound to ?1, before its first row.
std::optional<KbhAbfrage> mitID(const KbhDatenbank& db, std::string_view sql, int64_t id, KbhFehler* fehler) {
    auto a = db.abfrage(sql, fehler);
    if (a) a->binde(1, id);
    return a;
}

// To be asked after a row loop: `naechste` ends the loop at the last row and at a failure alike,
// and this tells the two apart.
bool ohneFehler(const KbhAbfrage& a, KbhFehler* fehler) {
    if (!a.fehler()) return true;
    if (fehler) *fehler = *a.fehler();
    return false;
}
}  // namespace

std::optional<Sudfilter> filterAusText(std::string_view text) {
    for (size_t i = 0; i < Filtertexte.size(); ++i)
        if (klein(text) == Filtertexte[i]) return static_cast<Sudfilter>(i);
    return std::nullopt;
}

std::optional<KbhLeser> KbhLeser::pruefe(const KbhDatenbank& db, KbhFehler* fehler) {
    // The old schema is the default. It stays when there is no Global table, no db_Version column,
    // no row in it or no whole number there.
    KbhSchema schema = KbhSchema::Alt;
    const auto global = db.hatTabelle("Global", fehler);
    if (!global) return std::nullopt;
    if (*global) {
        const auto fehlt = db.fehlendeSpalte("Global", {"db_Version"}, fehler);
        // Two levels of answer: nothing means the look-up itself failed, an empty text means the
        // column is there, and other text names the missing column.
        if (!fehlt) return std::nullopt;
        if (fehlt->empty()) {
            auto a = db.abfrage("SELECT db_Version FROM Global", fehler);
            if (!a) return std::nullopt;
            if (a->naechste()) {
                const auto v = a->wert(0).alsGanzzahl();
                // The first row decides. 1999 is still old, 2000 is already current.
                if (v && *v >= AktuellesSchemaAb) schema = KbhSchema::Aktuell;
            }
            if (!ohneFehler(*a, fehler)) return std::nullopt;
        }
    }
    for (const Tabelle& t : schema == KbhSchema::Alt ? std::span(AlteTabellen) : std::span(AktuelleTabellen)) {
        const auto da = db.hatTabelle(t.name, fehler);
        if (!da) return std::nullopt;
        if (!*da) {
            if (fehler) fehler->grund = "Die Tabelle \"" + std::string(t.name) + "\" fehlt.";
            return std::nullopt;
        }
        const auto fehlt = db.fehlendeSpalte(t.name, t.spalten, fehler);
        if (!fehlt) return std::nullopt;
        if (!fehlt->empty()) {
            if (fehler)
                fehler->grund = "In der Tabelle \"" + std::string(t.name) + "\" fehlt die Spalte \"" + *fehlt + "\".";
            return std::nullopt;
        }
    }
    // The reader keeps a pointer to `db`, so the database must outlive it.
    return KbhLeser(db, schema);
}

std::optional<std::vector<Sudeintrag>> KbhLeser::sude(Sudfilter filter, KbhFehler* fehler) const {
    const auto i = static_cast<size_t>(filter);
    const std::string sql = schema_ == KbhSchema::Alt ? std::string(AlteSude) + std::string(AlteFilter[i])
                                                      : std::string(AktuelleSude) + std::string(AktuelleFilter[i]);
    auto a = db_->abfrage(sql, fehler);
    if (!a) return std::nullopt;
    std::vector<Sudeintrag> sude;
    while (a->naechste()) sude.push_back({a->wert(0), a->wert(1), a->wert(2), a->wert(3), a->wert(4)});
    if (!ohneFehler(*a, fehler)) return std::nullopt;
    return sude;
}

std::optional<KbhSud> KbhLeser::sud(const Sudeintrag& e, KbhFehler* fehler) const {
    KbhSud s;
    s.schema = schema_;
    const bool alt = schema_ == KbhSchema::Alt;
    s.ID = e.ID.alsGanzzahl();
    s.Sudname = kbhText(e.Sudname.text);
    if (alt) s.einmaischen = zahl(e.Einmaischen, false);
    // The old schema has its mash-in temperature in the brew row, so a missing one counts here.
    // For the current schema `maischplanLesen` decides.
    if (!s.ID || (alt && !s.einmaischen)) s.fehlend.push_back(Sudblock::Sud);

    // Without an ID there is nothing to look up, but the boil and post-isomerization times from
    // the entry are still read.
    if (s.ID) {
        if (!(alt ? rastenLesen(*s.ID, s, fehler) : maischplanLesen(*s.ID, s, fehler))) return std::nullopt;
    }
    s.kochdauer = zahl(e.Kochdauer, false);
    if (!s.kochdauer) s.fehlend.push_back(Sudblock::Kochdauer);
    if (s.ID) {
        if (!hopfenLesen(*s.ID, s, fehler) || !gabenLesen(*s.ID, s, fehler)) return std::nullopt;
    }
    s.nachisomerisierung = zahl(e.Nachisomerisierung, false);
    if (!s.nachisomerisierung) s.fehlend.push_back(Sudblock::Nachisomerisierung);
    return s;
}

bool KbhLeser::rastenLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const {
    auto a = mitID(*db_, RastenSql, id, fehler);
    if (!a) return false;
    while (a->naechste()) {
        auto temp = zahl(a->wert(1), true);
        auto dauer = zahl(a->wert(2), true);
        if (!temp || !dauer) {
            // The rests before the bad row stay and the rows after it are not read: with three
            // rows and no duration in the second, one rest remains. The result is true because the
            // database itself could be read.
            s.fehlend.push_back(Sudblock::Rasten);
            return true;
        }
        s.rasten.push_back({kbhText(a->wert(0).text), std::move(*temp), std::move(*dauer)});
    }
    return ohneFehler(*a, fehler);
}

// Mashing in (Typ 0) is the "Einmaischen" rest; every other step is a rest of its own.
// A plan without a mashing-in step mashes in at its first step's temperature.
bool KbhLeser::maischplanLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const {
    auto a = mitID(*db_, MaischplanSql, id, fehler);
    if (!a) return false;
    bool gueltig = true;
    while (a->naechste()) {
        const auto typ = a->wert(0).alsGanzzahl();
        auto temp = zahl(a->wert(2), false);
        auto dauer = zahl(a->wert(3), false);
        if (!typ || !temp || !dauer) {
            gueltig = false;
            break;
        }
        // `einmaischen` is still empty on entry, so the first Typ 0 step fills it and its duration
        // is dropped. A second Typ 0 step becomes a rest.
        if (*typ == 0 && !s.einmaischen)
            s.einmaischen = std::move(*temp);
        else
            s.rasten.push_back({kbhText(a->wert(1).text), std::move(*temp), std::move(*dauer)});
    }
    // Comes before the blocks are judged, since rows cut short by a failure must not pass for a
    // complete plan.
    if (!ohneFehler(*a, fehler)) return false;
    // The first rest lends its temperature and stays a rest: rests at 57 and 63 give mashing in at
    // 57, then both rests.
    if (!s.einmaischen && !s.rasten.empty()) s.einmaischen = s.rasten.front().temp;
    // An empty plan ends up here too, as it has no temperature to mash in at.
    if (!gueltig || !s.einmaischen) s.fehlend.push_back(Sudblock::Rasten);
    return true;
}

// Picks the hops outside the boil additions; those are left to `gabenLesen`. Their `zeit` stays 0.
bool KbhLeser::hopfenLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const {
    auto a = mitID(*db_, HopfenSql, id, fehler);
    if (!a) return false;
    const bool alt = schema_ == KbhSchema::Alt;
    while (a->naechste()) {
        const KbhWert art = a->wert(0);
        const std::string menge = alt ? kbhText(a->wert(1).text) : gramm(a->wert(1));
        KbhHopfen h{menge, kbhText(a->wert(2).text), 0};
        if (alt) {
            if (art.text == "1") s.vorderwuerze.push_back(std::move(h));
        } else if (const auto z = art.alsGanzzahl()) {
            if (*z == Vorderwuerze) s.vorderwuerze.push_back(std::move(h));
            if (*z == Ausschlag) s.ausschlag.push_back(std::move(h));
        }
    }
    return ohneFehler(*a, fehler);
}

bool KbhLeser::gabenLesen(int64_t id, KbhSud& s, KbhFehler* fehler) const {
    auto a = mitID(*db_, GabenSql, id, fehler);
    if (!a) return false;
    const bool alt = schema_ == KbhSchema::Alt;
    while (a->naechste()) {
        const KbhWert art = a->wert(0);
        bool gabe = false;
        if (alt) {
            gabe = art.text == "0";
        } else if (const auto z = art.alsGanzzahl()) {
            // Moments 1 and 5 belong to `hopfenLesen`. A NULL or an unknown moment is taken by
            // neither reader.
            gabe = *z == Kochen || *z == Kochbeginn || *z == Waehrend || *z == Kochende;
        }
        // Skipped before the time is read, so a first-wort hop without Zeit does not end this
        // block.
        if (!gabe) continue;
        const auto zeit = a->wert(3).alsZahl();
        if (!zeit) {
            // SQLite sorts NULL below all numbers, so in descending order rows without a time come
            // last and the additions with a number are already in the list.
            s.fehlend.push_back(Sudblock::Gaben);
            return true;
        }
        s.gaben.push_back({alt ? kbhText(a->wert(1).text) : gramm(a->wert(1)), kbhText(a->wert(2).text), *zeit});
    }
    return ohneFehler(*a, fehler);
}

}  // namespace sudlino
