/*
 * Turns the state of a running brew into key;value lines and back, and accepts lines only when
 * they form a whole. Writing goes through brauzustandZeilen to schreibeZeilen. Loading goes from
 * leseZeilen to brauzustandLesen, which first collects the raw texts by key, then checks the
 * counts and the table's checksum, and converts the values last. Writer and reader must agree on
 * the keys: a new one has to enter brauzustandZeilen, Einmalig and the reader together, or the
 * reader refuses the file. A value that fails its check yields no Brauzustand at all, never a
 * partly filled one.
 */
#include "persist/brauzustand.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/zahltext.h"

namespace sudlino {

namespace {
constexpr std::string_view Kennung = "Brauzustand";
// The reader compares this exactly, so a changed number makes it refuse files written before the
// change.
constexpr std::string_view Version = "1";
constexpr std::string_view Zeitformat = "dd.mm.yyyy hh:nn:ss";
// 9999 hours: the longest rest the table can hold.
constexpr int64_t LaengsteRast = int64_t{9999} * 3600;

std::string flag(bool b) { return b ? "1" : "0"; }

// One digit per element in index order: {true, false, true, false} becomes "1010".
template <size_t N>
std::string flags(const std::array<bool, N>& f) {
    std::string s;
    for (bool b : f) s += flag(b);
    return s;
}

// The length must match exactly, so text from an array of another size is refused. On false, f may
// already be partly overwritten; brauzustandLesen then drops the whole object.
template <size_t N>
bool leseFlags(std::string_view text, std::array<bool, N>& f) {
    if (text.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (text[i] != '0' && text[i] != '1') return false;
        f[i] = text[i] == '1';
    }
    return true;
}

std::optional<bool> leseFlag(std::string_view text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

// Both bounds belong to the range. Text that gives no number and a number outside the range end
// the same way, as nullopt.
std::optional<int64_t> zahlIn(std::string_view text, int64_t von, int64_t bis) {
    const auto n = alsGanzzahl(text);
    if (!n || *n < von || *n > bis) return std::nullopt;
    return n;
}

std::string hex(uint64_t x) {
    // Sixteen digits and the closing NUL. The zero padding gives a fixed width (255 becomes
    // 00000000000000ff), which lets the reader compare checksums as text.
    char puffer[17];
    std::snprintf(puffer, sizeof puffer, "%016llx", static_cast<unsigned long long>(x));
    return puffer;
}

// The keys that stand once, in file order; Multistartdatei and Tabelle repeat.
constexpr std::string_view Einmalig[] = {"Zeit",          "Rezeptdatei",  "Rezeptname",
                                         "Zustand",       "Rast",         "Rastphase",
                                         "Nullrast",      "Verstrichen",  "Brauerruf",
                                         "Heizungszwang", "Startzeittemperatur", "Zusatzfunktionen",
                                         "Logdatei",      "Handsteuerung", "Multistart",
                                         "Pruefsumme"};
}  // namespace

uint64_t tabellenpruefsumme(const std::vector<std::string>& rasttabelle) {
    uint64_t h = 1469598103934665603ull;
    for (const auto& zeile : rasttabelle) {
        for (const char c : zeile) {
            // Without the cast a byte from 0x80 up could be a negative char and flip the upper
            // bits of h too, so the sum would depend on the platform.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        // Closes each row, so that text moved across a row border changes the input: the rows
        // "ab", "c" and "a", "bc" feed different bytes.
        h ^= '\n';
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::string> brauzustandZeilen(const Brauzustand& z) {
    std::vector<std::string> l;
    const auto feld = [&l](std::string_view k, const std::string& v) { l.push_back(std::string(k) + ";" + v); };
    feld(Kennung, std::string(Version));
    feld("Zeit", z.zeit.text(Zeitformat));
    feld("Rezeptdatei", z.rezeptdatei);
    feld("Rezeptname", z.rezeptname);
    feld("Zustand", zustandText(z.zustand));
    feld("Rast", ganzzahlText(z.rast));
    feld("Rastphase", flag(z.begonnen));
    feld("Nullrast", flag(z.nullrast));
    feld("Verstrichen", ganzzahlText(z.verstrichen));
    feld("Brauerruf", flag(z.brauerruf));
    feld("Heizungszwang", ganzzahlText(z.heizungszwang));
    feld("Startzeittemperatur", ganzzahlText(z.startzeittemperatur));
    feld("Zusatzfunktionen", flags(z.zusatzfunktionen));
    feld("Logdatei", z.logdatei);
    feld("Handsteuerung", flags(z.handsteuerung));
    feld("Multistart", flag(z.multistartAktiv) + ";" + ganzzahlText(z.multistartzaehler));
    // Empty names are written too, because the reader fills the array by position and wants all
    // five lines.
    for (const auto& d : z.multistartdateien) feld("Multistartdatei", d);
    feld("Pruefsumme", hex(tabellenpruefsumme(z.rasttabelle)));
    for (const auto& t : z.rasttabelle) feld("Tabelle", t);
    // A value with a line break would shift every later line.
    for (auto& zeile : l) zeile = einzeilig(zeile);
    return l;
}

std::optional<Brauzustand> brauzustandLesen(const std::vector<std::string>& zeilen) {
    if (zeilen.empty() || zeilen[0] != std::string(Kennung) + ";" + std::string(Version)) return std::nullopt;
    // Keys and values are views into `zeilen`, which must stay unchanged while the map is in use.
    std::map<std::string_view, std::string_view> werte;
    Brauzustand z;
    size_t dateien = 0;
    for (size_t i = 1; i < zeilen.size(); ++i) {
        const std::string_view zeile = zeilen[i];
        // Only the first semicolon separates, so a value may hold more of them: "Multistart;1;3"
        // gives the value "1;3", which is split again further down.
        const size_t p = zeile.find(';');
        // A NUL is damage, not text.
        if (p == std::string_view::npos || zeile.find('\0') != std::string_view::npos) return std::nullopt;
        const std::string_view k = zeile.substr(0, p), v = zeile.substr(p + 1);
        if (k == "Tabelle") {
            // The 131st row ends the reading at once; too few rows are noticed after the loop.
            if (z.rasttabelle.size() >= 130) return std::nullopt;
            z.rasttabelle.emplace_back(v);
        } else if (k == "Multistartdatei") {
            if (dateien >= z.multistartdateien.size()) return std::nullopt;
            z.multistartdateien[dateien++] = v;
        } else if (std::find(std::begin(Einmalig), std::end(Einmalig), k) != std::end(Einmalig)) {
            // emplace does not replace an existing entry, so a key that stands twice is refused
            // instead of one value winning silently.
            if (!werte.emplace(k, v).second) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Only known keys, each once, got into the map. An equal count therefore means that all are
    // present, and the lookups below find real entries instead of inserting empty ones.
    if (werte.size() != std::size(Einmalig) || dateien != z.multistartdateien.size() || z.rasttabelle.size() != 130)
        return std::nullopt;
    if (werte["Pruefsumme"] != hex(tabellenpruefsumme(z.rasttabelle))) return std::nullopt;

    const auto zeit = DatumZeit::lese(werte["Zeit"]);
    const auto rast = zahlIn(werte["Rast"], 0, Rastplan::Anzahl);
    const auto begonnen = leseFlag(werte["Rastphase"]);
    const auto nullrast = leseFlag(werte["Nullrast"]);
    const auto verstrichen = zahlIn(werte["Verstrichen"], 0, LaengsteRast);
    const auto ruf = leseFlag(werte["Brauerruf"]);
    const auto zwang = zahlIn(werte["Heizungszwang"], 0, 2);
    const auto starttemp = zahlIn(werte["Startzeittemperatur"], -1000, 1000);
    const std::string_view ms = werte["Multistart"];
    const size_t q = ms.find(';');
    // Without a second semicolon both parts stay empty, and the common check below refuses the
    // journal.
    const auto aktiv = q == std::string_view::npos ? std::nullopt : leseFlag(ms.substr(0, q));
    const auto zaehler = q == std::string_view::npos ? std::nullopt : zahlIn(ms.substr(q + 1), 0, 6);
    const std::string_view zustand = werte["Zustand"];
    if (!zeit || !rast || !begonnen || !nullrast || !verstrichen || !ruf || !zwang || !starttemp || !aktiv ||
        !zaehler || (zustand != zustandText(Zustand::Laeuft) && zustand != zustandText(Zustand::Pausiert)) ||
        !leseFlags(werte["Zusatzfunktionen"], z.zusatzfunktionen) ||
        !leseFlags(werte["Handsteuerung"], z.handsteuerung))
        return std::nullopt;
    const std::string_view log = werte["Logdatei"];
    if (!log.empty() && !logdateinameSicher(log)) return std::nullopt;
    z.zeit = *zeit;
    z.rezeptdatei = werte["Rezeptdatei"];
    z.rezeptname = werte["Rezeptname"];
    // The check above let only two texts through, so whatever is not Laeuft is Pausiert here.
    z.zustand = zustand == zustandText(Zustand::Laeuft) ? Zustand::Laeuft : Zustand::Pausiert;
    z.rast = static_cast<int>(*rast);
    z.begonnen = *begonnen;
    z.nullrast = *nullrast;
    z.verstrichen = *verstrichen;
    z.brauerruf = *ruf;
    z.heizungszwang = static_cast<int>(*zwang);
    z.startzeittemperatur = static_cast<int>(*starttemp);
    z.logdatei = log;
    z.multistartAktiv = *aktiv;
    z.multistartzaehler = static_cast<int>(*zaehler);
    return z;
}

bool BrauzustandSchreiben(const std::filesystem::path& pfad, const Brauzustand& z, std::string* fehler) {
    return schreibeZeilen(pfad, brauzustandZeilen(z), fehler);
}

std::optional<Brauzustand> BrauzustandLaden(const std::filesystem::path& pfad, Lesefehler* fehler) {
    // Only the file reading gets `fehler`. A journal that was read but then refused also returns
    // nothing, without a reason being added.
    const auto zeilen = leseZeilen(pfad, Brauzustandsgrenze, fehler);
    if (!zeilen) return std::nullopt;
    return brauzustandLesen(*zeilen);
}

bool logdateinameSicher(std::string_view name) {
    // "." and ".." hold no separator, so the search below would let them pass.
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // The explicit length 3 keeps the NUL in the set; taken as a plain C string, the set would end
    // before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace sudlino
