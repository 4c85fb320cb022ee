/*
 * Reads a recipe file in MMuM's JSON form in two passes. First the SAX parser of nlohmann/json
 * drives `Leser`, which gathers the plain values of each recipe into a map, so the order of the
 * keys in the file does not matter. Then `rezept` looks up the known keys and fills a
 * `Fremdrezept` with rests, hops and times. Broken JSON ends the whole file with `fehler`, while a
 * value that is no number is noted in its own recipe.
 */
#include "kbh/mmumjson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "base/zahltext.h"
#include "kbh/kbhtext.h"

namespace sudlino {

namespace {
// `Leer` stands for a JSON null and is treated like a missing key. `Anders` marks a key that is
// there but holds a boolean, an object or a list, so that a number expected there is reported and
// not silently skipped.
struct Wert {
    enum class Art { Leer, Zahl, Text, Anders } art = Art::Leer;
    double zahl = 0;
    std::string text;
    static Wert von(Art a, double z = 0, std::string t = {}) { return {a, z, std::move(t)}; }
};
using Felder = std::map<std::string, Wert, std::less<>>;

// Keeps the scalar values of each recipe object's own keys; nested values are walked
// past (with a bound on their depth) and dropped.
class Leser {
public:
    // In file order; the last one is the recipe being read.
    std::vector<Felder> rezepte;
    std::string fehler;

    bool null() { return setze({}); }
    bool boolean(bool) { return setze(Wert::von(Wert::Art::Anders)); }
    bool number_integer(int64_t x) { return setze(Wert::von(Wert::Art::Zahl, static_cast<double>(x))); }
    bool number_unsigned(uint64_t x) { return setze(Wert::von(Wert::Art::Zahl, static_cast<double>(x))); }
    bool number_float(double x, const std::string&) { return setze(Wert::von(Wert::Art::Zahl, x)); }
    bool string(std::string& s) { return setze(Wert::von(Wert::Art::Text, 0, std::move(s))); }
    bool binary(nlohmann::json::binary_t&) { return setze(Wert::von(Wert::Art::Anders)); }
    bool start_object(size_t) { return hinein(true); }
    bool end_object() { return hinaus(); }
    bool start_array(size_t) { return hinein(false); }
    bool end_array() { return hinaus(); }
    // Keys inside nested objects are ignored, so a "Name" further down does not replace the
    // recipe's own. Returning true lets the parser go on.
    bool key(std::string& k) {
        if (inRezept()) schluessel_ = std::move(k);
        return true;
    }
    // Called for faulty JSON. The callbacks that stop the parser by returning false set `fehler`
    // themselves.
    bool parse_error(size_t stelle, const std::string&, const nlohmann::detail::exception&) {
        fehler = "Die Datei ist kein gültiges JSON (bei Byte " + std::to_string(stelle) + ").";
        return false;
    }

private:
    // A recipe is the object at the top, or an object in the array at the top.
    bool inRezept() const {
        // For {…} the stack is [true], for [{…}] it is [false, true]; both are recipes. An object
        // inside a recipe gives [true, true] and is none.
        return !stapel_.empty() && stapel_.back() &&
               (stapel_.size() == 1 || (stapel_.size() == 2 && !stapel_.front()));
    }
    bool setze(Wert w) {
        // With no container open, the value is the whole file, such as a lone 5.
        if (stapel_.empty()) {
            fehler = "Die Datei enthält kein Rezept, nur einen einzelnen Wert.";
            return false;
        }
        // `rezepte.back()` exists because `hinein` added it when the object was opened. If a key
        // comes twice, the last value wins.
        if (inRezept()) rezepte.back().insert_or_assign(schluessel_, std::move(w));
        return true;
    }
    bool hinein(bool objekt) {
        // Asked before the push, when the stack still describes the surroundings: the key of the
        // open recipe gets a placeholder for the nested value. The same question after the push
        // tells whether the new object is itself a recipe.
        if (inRezept()) rezepte.back().insert_or_assign(schluessel_, Wert::von(Wert::Art::Anders));
        stapel_.push_back(objekt);
        if (static_cast<int>(stapel_.size()) > Verschachtelungsgrenze) {
            fehler = "Die Datei ist tiefer verschachtelt als jedes Rezept.";
            return false;
        }
        if (inRezept()) rezepte.emplace_back();
        return true;
    }
    bool hinaus() {
        stapel_.pop_back();
        return true;
    }

    std::vector<bool> stapel_;  // per open container: an object?
    std::string schluessel_;
};

const Wert* feld(const Felder& f, const std::string& k) {
    const auto i = f.find(k);
    return i == f.end() ? nullptr : &i->second;
}

// A text of blanks counts as empty, so a field left blank is passed over and not reported as a
// wrong number.
bool leer(const Wert* w) {
    return !w || w->art == Wert::Art::Leer ||
           (w->art == Wert::Art::Text && w->text.find_first_not_of(" \t\r\n") == std::string::npos);
}

std::string text(const Felder& f, const std::string& k) {
    const Wert* w = feld(f, k);
    if (!w) return {};
    // A name written as a number is accepted: 7 becomes "7".
    if (w->art == Wert::Art::Zahl) return kuerzesteZahl(w->zahl);
    return w->art == Wert::Art::Text ? kbhText(w->text) : std::string();
}

// The number of a key, whether it came as a number or as a text; a text that is no
// number is the recipe's fault.
std::optional<double> zahl(Fremdrezept& r, const Felder& f, const std::string& k) {
    const Wert* w = feld(f, k);
    // Catches the null pointer too, so `w` may be dereferenced from here on. A missing value
    // returns nothing without a message, unlike a text that is no number.
    if (leer(w)) return std::nullopt;
    if (w->art == Wert::Art::Zahl) return w->zahl;
    const auto x = w->art == Wert::Art::Text ? zahlAusText(w->text) : std::nullopt;
    if (!x) fehler(r, k + ": " + (w->art == Wert::Art::Text ? "\"" + kbhText(w->text) + "\"" : "der Wert") +
                          " ist keine Zahl.");
    return x;
}

bool gleichKlein(std::string_view a, std::string_view b) {
    // The sizes must be compared first, as this form of `std::equal` takes the length of `b` for
    // granted.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Numbered keys run from 1; a recipe of the collection has at most a few dozen.
constexpr int MaxNummer = 99;

void rasten(Fremdrezept& r, const Felder& f) {
    KbhSud& s = r.sud;
    if (!leer(feld(f, "Infusion_Einmaischtemperatur")))
        s.einmaischen = temperaturWert(r, zahl(r, f, "Infusion_Einmaischtemperatur"), "Einmaischtemperatur");
    // Runs through all numbers and does not stop at the first gap, so rests 1 and 3 are found
    // without a rest 2.
    for (int n = 1; n <= MaxNummer; ++n) {
        const std::string nr = std::to_string(n);
        const std::string t = "Infusion_Rasttemperatur" + nr, d = "Infusion_Rastzeit" + nr;
        // A rest is passed over when both fields are empty. With one of them filled it goes
        // through both conversions and is added if both give a value.
        if (leer(feld(f, t)) && leer(feld(f, d))) continue;
        const std::string was = "Rast " + nr;
        auto temp = temperaturWert(r, zahl(r, f, t), was);
        auto dauer = minutenWert(r, zahl(r, f, d), was);
        if (temp && dauer) s.rasten.push_back({"Rast" + nr, std::move(*temp), std::move(*dauer)});
    }
    if (leer(feld(f, "Abmaischtemperatur"))) return;
    // Follows the loop because it is compared with the last rest: after a rest at 72 a temperature
    // of 78 adds a step of 0 minutes, after a rest at 78 it adds nothing.
    auto ab = temperaturWert(r, zahl(r, f, "Abmaischtemperatur"), "Abmaischtemperatur");
    // Mashing out: heat to the temperature, then the brewer lauters.
    if (ab && (s.rasten.empty() || runde(s.rasten.back().temp.wert) != runde(ab->wert)))
        s.rasten.push_back({"Abmaischen", std::move(*ab), {0, "0"}});
}

void hopfen(Fremdrezept& r, const Felder& f) {
    KbhSud& s = r.sud;
    for (int n = 1; n <= MaxNummer; ++n) {
        const std::string nr = std::to_string(n);
        // Both kinds have their own numbering, so "Hopfen_1_" and "Hopfen_VWH_1_" can stand side
        // by side.
        for (const bool vwh : {false, true}) {
            const std::string k = vwh ? "Hopfen_VWH_" + nr + "_" : "Hopfen_" + nr + "_";
            if (leer(feld(f, k + "Sorte")) && leer(feld(f, k + "Menge"))) continue;
            std::string name = text(f, k + "Sorte");
            if (name.empty()) name = "Hopfen";
            const std::string was = (vwh ? "Vorderwürzhopfen " : "Hopfen ") + nr + " \"" + name + "\"";
            const auto menge = grammWert(r, zahl(r, f, k + "Menge"), was);
            // A hop without a usable amount is left out; the remaining ones are still read.
            if (!menge) continue;
            KbhHopfen h{*menge, name, 0};
            if (vwh) {
                // First-wort hops need no boil time, so Kochzeit is not looked at.
                s.vorderwuerze.push_back(std::move(h));
                continue;
            }
            // The text "Whirlpool" is tested before the conversion, which would report it as no
            // number. Such a hop keeps 0 minutes and goes into `gaben`, not into `ausschlag`.
            const Wert* zeit = feld(f, k + "Kochzeit");
            // Whirlpool hops go in when the boil ends.
            if (!(zeit && zeit->art == Wert::Art::Text && gleichKlein(zeit->text, "Whirlpool"))) {
                const auto z = minutenWert(r, zahl(r, f, k + "Kochzeit"), was);
                if (!z) continue;
                h.zeit = z->wert;
            }
            // Added by ascending number, not by time.
            s.gaben.push_back(std::move(h));
        }
        // Dry hops become a hint for the brewer and no entry in the plan; the amount is named if
        // the recipe gives one.
        const std::string stopf = "Stopfhopfen_" + nr + "_";
        if (!leer(feld(f, stopf + "Sorte")))
            r.hinweise.push_back("Stopfhopfen, nicht im Plan: " +
                                 (leer(feld(f, stopf + "Menge")) ? std::string() : text(f, stopf + "Menge") + " g ") +
                                 text(f, stopf + "Sorte") + ".");
    }
}

Fremdrezept rezept(const Felder& f, int n) {
    Fremdrezept r;
    KbhSud& s = r.sud;
    s.Sudname = text(f, "Name");
    // Looking for blanks is enough, since `kbhText` has already turned tabs and line breaks into
    // blanks. A third recipe without a name becomes "Rezept 3".
    if (s.Sudname.find_first_not_of(' ') == std::string::npos) s.Sudname = "Rezept " + std::to_string(n);
    r.maische = true;
    // Must run before the decoction check below, which looks at the rests found.
    rasten(r, f);
    const bool dekoktion = gleichKlein(text(f, "Maischform"), "dekoktion");
    if (dekoktion && s.rasten.empty())
        fehler(r, "Das Dekoktionsrezept \"" + s.Sudname + "\" nennt keine Rasten (Infusion_RasttemperaturN); " +
                      "sie sind von Hand einzutragen.");
    if (dekoktion)
        r.hinweise.push_back("Ein Dekoktionsrezept: die Rasten sind übernommen, die Dekoktionen (Teilmaische ziehen, "
                             "kochen und zurückgeben) geschehen von Hand.");
    // The key's presence alone marks the recipe as one with a boil; if its value is unusable,
    // `kochdauer` may stay empty.
    if (!leer(feld(f, "Kochzeit_Wuerze"))) {
        r.kochen = true;
        s.kochdauer = minutenWert(r, zahl(r, f, "Kochzeit_Wuerze"), "Kochzeit_Wuerze");
    }
    hopfen(r, f);
    if (!leer(feld(f, "Nachisomerisierungszeit")))
        s.nachisomerisierung = minutenWert(r, zahl(r, f, "Nachisomerisierungszeit"), "Nachisomerisierungszeit");
    // Comes last, when rests, hops and times have been filled in.
    rezeptAbschliessen(r);
    return r;
}
}  // namespace

Fremddatei mmumLesen(std::string_view inhalt) {
    Fremddatei d;
    bool umgewandelt = false;
    // The parser accepts nothing but UTF-8: an "ü" stored as the single byte FC would otherwise be
    // a syntax error.
    const std::string text = alsUtf8(inhalt, &umgewandelt);
    if (umgewandelt) d.hinweise.push_back("Die Datei ist nicht in UTF-8 geschrieben; sie wurde als Windows-1252 gelesen.");
    Leser l;
    // False after a syntax error and after a callback that stopped. Recipes gathered up to then
    // are not passed on.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &l)) {
        d.fehler = l.fehler.empty() ? "Die Datei ist kein gültiges JSON." : l.fehler;
        return d;
    }
    for (size_t i = 0; i < l.rezepte.size(); ++i) d.rezepte.push_back(rezept(l.rezepte[i], static_cast<int>(i) + 1));
    // Valid JSON can still get here empty, as "[]" or "[1, 2]" does. An empty object, though,
    // counts as a recipe.
    if (d.rezepte.empty()) d.fehler = "Die JSON Datei enthält kein Rezept.";
    return d;
}

}  // namespace sudlino
