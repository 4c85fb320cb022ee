/*
 * Turns the bytes of a BeerXML document into a Fremddatei with one Fremdrezept per recipe or mash
 * profile. beerxmlLesen brings the text to UTF-8, has pugixml parse it, checks the nesting depth
 * and then picks the reader by the root element. rezept gathers boil time, hops, other ingredients
 * and mash, profil the mash alone, and both finish with rezeptAbschliessen. A fault of the whole
 * document goes to d.fehler, a fault within a recipe is recorded on that recipe, and what the plan
 * cannot hold becomes a notice.
 */
#include "kbh/beerxml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <pugixml.hpp>
#include <string>

#include "base/text8bit.h"
#include "kbh/kbhtext.h"

namespace sudlino {

namespace {
bool gleich(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal takes its length from a alone and would read
    // past a shorter b. The casts matter as toupper is undefined for negative char values, which
    // bytes from 0x80 can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::string_view getrimmt(std::string_view t) {
    const size_t a = t.find_first_not_of(" \t\r\n");
    // Text made only of blanks ends here, so the search for the last character below always finds
    // one. The result is a view into t and lives no longer than t's storage.
    if (a == std::string_view::npos) return {};
    return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

// Tag names are upper case in the standard; some programs write them otherwise.
pugi::xml_node kind(pugi::xml_node n, std::string_view name) {
    for (pugi::xml_node k : n.children())
        if (k.type() == pugi::node_element && gleich(k.name(), name)) return k;
    // The empty node can be used like a found one: its text is "" and it has no children. Callers
    // therefore chain on the result without testing it.
    return {};
}

template <class F>
void jedes(pugi::xml_node n, std::string_view name, F f) {
    // Looks at direct children only, in document order; elements of other names are passed over
    // and do not advance the callers' counters.
    for (pugi::xml_node k : n.children())
        if (k.type() == pugi::node_element && gleich(k.name(), name)) f(k);
}

std::string text(pugi::xml_node n, std::string_view name) {
    return std::string(getrimmt(kind(n, name).text().get()));
}

std::optional<double> zahl(pugi::xml_node n, std::string_view name) {
    const auto k = kind(n, name);
    // A missing element is told apart here; whether the text of a present one is a number is left
    // to zahlAusText.
    if (!k) return std::nullopt;
    return zahlAusText(k.text().get());
}

// A number the recipe needs; a text that is none is the recipe's fault.
std::optional<double> zahl(Fremdrezept& r, pugi::xml_node n, std::string_view name, const std::string& was) {
    const auto x = zahl(n, name);
    const std::string t(getrimmt(kind(n, name).text().get()));
    // Only text that is present but no number is recorded here. A missing or blank element passes
    // silently as nullopt, and the caller decides what that means.
    if (!x && !t.empty()) fehler(r, was + ": " + std::string(name) + " \"" + kbhText(t) + "\" ist keine Zahl.");
    return x;
}

std::string name(pugi::xml_node n, const std::string& ersatz) {
    const std::string t = kbhText(text(n, "NAME"));
    // Emptiness is tested after kbhText, so a name that is blank once converted also gets the
    // substitute.
    return getrimmt(t).empty() ? ersatz : std::string(getrimmt(t));
}

std::string inAnfuehrung(const std::string& t) { return "\"" + t + "\""; }

void maische(Fremdrezept& r, pugi::xml_node mash) {
    r.maische = true;
    const auto schritte = kind(mash, "MASH_STEPS");
    int n = 0;
    jedes(schritte, "MASH_STEP", [&](pugi::xml_node s) {
        // Counted before the step is checked, so the numbers in messages match the position in the
        // document: if the first step is dropped, the next is still "Rast 2".
        ++n;
        const std::string nm = name(s, "Rast" + std::to_string(n));
        const std::string was = "Rast " + std::to_string(n) + " " + inAnfuehrung(nm);
        // Temperature and time are both read before either is tested, so one pass can report
        // faults in both.
        auto temp = temperaturWert(r, zahl(r, s, "STEP_TEMP", was), was);
        auto dauer = minutenWert(r, zahl(r, s, "STEP_TIME", was), was);
        if (!temp || !dauer) return;
        // A decoction step gets a notice and is still added below as an ordinary rest.
        if (gleich(text(s, "TYPE"), "Decoction"))
            r.hinweise.push_back(was + " ist eine Dekoktion: Sudlino hält die Rasttemperatur, Teilmaische ziehen, " +
                                 "kochen und zurückgeben geschieht von Hand.");
        r.sud.rasten.push_back({nm, std::move(*temp), std::move(*dauer)});
    });
}

void hopfen(Fremdrezept& r, pugi::xml_node hop, int n) {
    const std::string nm = name(hop, "Hopfen" + std::to_string(n));
    const std::string was = "Hopfen " + std::to_string(n) + " " + inAnfuehrung(nm);
    const std::string verwendung(text(hop, "USE"));
    const auto kg = zahl(r, hop, "AMOUNT", was);
    // AMOUNT is in kilograms, so 0.05 becomes 50 g. A missing amount is handed on as nullopt, not
    // as 0.
    const auto gramm = grammWert(r, kg ? std::optional<double>(*kg * 1000) : std::nullopt, was);
    if (!gramm) return;
    KbhHopfen h{*gramm, nm, 0};
    KbhSud& s = r.sud;
    if (gleich(verwendung, "Boil") || gleich(verwendung, "Aroma")) {
        const auto zeit = minutenWert(r, zahl(r, hop, "TIME", was), was);
        if (!zeit) return;
        // Boil hops carry their own time, while aroma hops keep the 0 from the initialiser. The
        // recipe has a single steeping time, and the longest wins: aroma hops of 10 and 20 minutes
        // give 20 in either order.
        if (gleich(verwendung, "Boil")) {
            h.zeit = zeit->wert;
        } else if (!s.nachisomerisierung || zeit->wert > s.nachisomerisierung->wert) {
            // Aroma hops go in when the boil ends and steep TIME minutes.
            s.nachisomerisierung = zeit;
        }
        s.gaben.push_back(std::move(h));
    } else if (gleich(verwendung, "First Wort")) {
        s.vorderwuerze.push_back(std::move(h));
    } else if (gleich(verwendung, "Mash")) {
        s.maischehopfen.push_back(std::move(h));
    } else if (gleich(verwendung, "Dry Hop")) {
        // This is the zahl without error recording: the hop only ends up in a notice, so an
        // unreadable time is left out instead of counting against the recipe.
        const auto zeit = zahl(hop, "TIME");
        r.hinweise.push_back("Stopfhopfen, nicht im Plan: " + h.menge + " g " + nm +
                             (zeit && *zeit > 0 ? ", " + dauerText(*zeit) : std::string()) + ".");
    } else {
        // Also reached when USE is missing, so such a hop is named in a notice instead of
        // vanishing.
        r.hinweise.push_back(was + " (Verwendung " + inAnfuehrung(kbhText(verwendung)) + ") ist nicht im Plan.");
    }
}

// Other ingredients (finings, spices, salts) have no rest of their own in a KBH plan
// either; the notice names them with their use and time, so none is forgotten.
void zutat(Fremdrezept& r, pugi::xml_node misc, int n) {
    const std::string nm = name(misc, "Zutat " + std::to_string(n));
    const auto menge = zahl(misc, "AMOUNT");
    const bool gewicht = gleich(text(misc, "AMOUNT_IS_WEIGHT"), "TRUE");
    std::string t = "Weitere Zutat, nicht im Plan: ";
    // An amount of 0.015 becomes 15, in g if AMOUNT_IS_WEIGHT is TRUE, otherwise in ml. A missing,
    // zero, negative or infinite amount is left out and the name stands alone.
    if (menge && std::isfinite(*menge) && *menge > 0) t += grammText(*menge * 1000) + (gewicht ? " g " : " ml ");
    t += nm;
    const std::string verwendung = kbhText(text(misc, "USE"));
    const auto zeit = zahl(misc, "TIME");
    if (!verwendung.empty() || zeit) {
        t += " (" + verwendung;
        if (zeit && std::isfinite(*zeit) && *zeit > 0) t += (verwendung.empty() ? "" : ", ") + dauerText(*zeit);
        t += ")";
    }
    r.hinweise.push_back(t + ".");
}

Fremdrezept rezept(pugi::xml_node rec, int n) {
    Fremdrezept r;
    r.sud.Sudname = name(rec, "Rezept " + std::to_string(n));
    if (const auto boil = kind(rec, "BOIL_TIME")) {
        // The presence of BOIL_TIME alone sets kochen; an unusable value still leaves it true.
        r.kochen = true;
        r.sud.kochdauer = minutenWert(r, zahl(r, rec, "BOIL_TIME", "Kochzeit"), "Kochzeit");
    }
    int h = 0;
    jedes(kind(rec, "HOPS"), "HOP", [&](pugi::xml_node hop) { hopfen(r, hop, ++h); });
    int z = 0;
    jedes(kind(rec, "MISCS"), "MISC", [&](pugi::xml_node misc) { zutat(r, misc, ++z); });
    if (const auto mash = kind(rec, "MASH")) maische(r, mash);
    // Runs last, once boil time, hops and mash have all been entered in r.
    rezeptAbschliessen(r);
    return r;
}

Fremdrezept profil(pugi::xml_node mash, int n) {
    Fremdrezept r;
    r.sud.Sudname = name(mash, "Maischeprofil " + std::to_string(n));
    maische(r, mash);
    rezeptAbschliessen(r);
    return r;
}

std::string kleinText(std::string_view t) {
    std::string k(t);
    // The unsigned char parameter keeps bytes from 0x80 upwards from reaching tolower as negative
    // values.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k;
}

// The encoding the XML declaration names, in lower case; empty without one.
std::string deklariert(std::string_view inhalt) {
    if (!inhalt.starts_with("<?xml")) return {};
    // Only the part before "?>" is searched, so the word "encoding" in the recipe text is not
    // mistaken for the declaration.
    const std::string_view kopf = inhalt.substr(0, inhalt.find("?>"));
    const size_t e = kopf.find("encoding");
    if (e == std::string_view::npos) return {};
    const size_t a = kopf.find_first_of("\"'", e);
    if (a == std::string_view::npos) return {};
    // The closing quote must be the same character as the opening one: both encoding="UTF-8" and
    // encoding='UTF-8' give "utf-8".
    const size_t z = kopf.find(kopf[a], a + 1);
    if (z == std::string_view::npos) return {};
    return kleinText(kopf.substr(a + 1, z - a - 1));
}

// Entries in both tables must be lower case, because deklariert lowers the name before it is
// compared.
constexpr std::string_view Utf8Namen[] = {"", "utf-8", "utf8", "us-ascii", "ascii"};
constexpr std::string_view Latin1Namen[] = {"iso-8859-1", "iso8859-1", "latin1", "latin-1", "l1", "iso_8859-1",
                                            "windows-1252", "cp1252"};

// The document as UTF-8 for the parser; nothing, with the reason, for an encoding the
// program does not read.
std::optional<std::string> dokumentText(std::string_view inhalt, Fremddatei& d) {
    // The mark has to go before deklariert runs, which expects "<?xml" at the very start.
    if (inhalt.starts_with("\xEF\xBB\xBF")) inhalt.remove_prefix(3);
    const std::string kodierung = deklariert(inhalt);
    // ISO-8859-1 can share the Windows-1252 conversion: the two differ only in 0x80 to 0x9F, where
    // ISO-8859-1 has control codes.
    if (std::find(std::begin(Latin1Namen), std::end(Latin1Namen), kodierung) != std::end(Latin1Namen))
        return cp1252NachUtf8(inhalt);
    if (std::find(std::begin(Utf8Namen), std::end(Utf8Namen), kodierung) == std::end(Utf8Namen)) {
        d.fehler = "Die Datei ist in " + inAnfuehrung(kbhText(kodierung)) +
                   " geschrieben; lesbar sind UTF-8, ISO-8859-1 und Windows-1252.";
        return std::nullopt;
    }
    bool umgewandelt = false;
    // Runs even if UTF-8 was declared, since the bytes may not bear that out; the notice tells the
    // user when they were converted.
    std::string t = alsUtf8(inhalt, &umgewandelt);
    if (umgewandelt) d.hinweise.push_back("Die Datei ist nicht in UTF-8 geschrieben; sie wurde als Windows-1252 gelesen.");
    return t;
}

// How deep the elements go, without recursion; the formats need five levels.
int tiefe(const pugi::xml_document& doc) {
    // The root counts as 0 and text nodes count as a level: <a><b>x</b></a> gives 2. Walking by
    // parent and sibling links keeps a deeply nested document from using up the call stack.
    int tiefste = 0;
    int t = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.first_child()) {
            n = n.first_child();
            tiefste = std::max(tiefste, ++t);
            continue;
        }
        // Climbs until a node has a next sibling. Above the document node the parent is empty,
        // which ends both loops.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --t;
        }
        if (n) n = n.next_sibling();
    }
    return tiefste;
}
}  // namespace

Fremddatei beerxmlLesen(std::string_view inhalt) {
    Fremddatei d;
    pugi::xml_document doc;
    pugi::xml_parse_result erg;
    const unsigned optionen = pugi::parse_default;
    // Handled apart because dokumentText searches for single-byte text, which UTF-16 does not
    // contain.
    if (inhalt.starts_with("\xFF\xFE") || inhalt.starts_with("\xFE\xFF")) {
        // UTF-16 with its mark: pugixml turns it into UTF-8 itself.
        erg = doc.load_buffer(inhalt.data(), inhalt.size(), optionen, pugi::encoding_auto);
    } else {
        const auto text = dokumentText(inhalt, d);
        if (!text) return d;
        // UTF-8 is stated outright because the declaration may still name the old encoding, and
        // automatic detection could convert the text a second time. load_buffer copies the data,
        // so text may go out of scope.
        erg = doc.load_buffer(text->data(), text->size(), optionen, pugi::encoding_utf8);
    }
    if (!erg) {
        d.fehler = std::string("Die Datei ist kein gültiges XML: ") + erg.description() + " (bei Byte " +
                   std::to_string(erg.offset) + ").";
        return d;
    }
    // Tested before any recipe is read; the root elements are looked at only in a document within
    // the limit.
    if (tiefe(doc) > Verschachtelungsgrenze) {
        d.fehler = "Die Datei ist tiefer verschachtelt als jede BeerXML Datei.";
        return d;
    }
    const pugi::xml_node wurzel = doc.document_element();
    int n = 0;
    if (gleich(wurzel.name(), "RECIPES")) {
        // A recipe with faults is added too and carries them itself, so one bad recipe does not
        // hide the others.
        jedes(wurzel, "RECIPE", [&](pugi::xml_node r) { d.rezepte.push_back(rezept(r, ++n)); });
    } else if (gleich(wurzel.name(), "RECIPE")) {
        d.rezepte.push_back(rezept(wurzel, 1));
    } else if (gleich(wurzel.name(), "MASHS")) {
        jedes(wurzel, "MASH", [&](pugi::xml_node m) { d.rezepte.push_back(profil(m, ++n)); });
    } else if (gleich(wurzel.name(), "MASH")) {
        d.rezepte.push_back(profil(wurzel, 1));
    } else {
        d.fehler = "Die Datei ist keine BeerXML Datei: sie beginnt nicht mit RECIPES, RECIPE, MASHS oder MASH.";
        return d;
    }
    // Only the list roots can get here with nothing, as a single RECIPE or MASH always adds one
    // entry.
    if (d.rezepte.empty()) d.fehler = "Die BeerXML Datei enthält kein Rezept.";
    return d;
}

}  // namespace sudlino
