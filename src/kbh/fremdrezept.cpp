/*
 * Reads recipe files of other programs and turns their recipes into plans. A reader is chosen by
 * an explicit source or by the content's first bytes, after which the BeerXML or the MMuM reader
 * builds the recipes. The value checks further down serve those readers: they put the first fault
 * into the recipe, and the plan step refuses a recipe that carries one. Readers fill a recipe
 * first and close it last, because the closing step sorts the additions and judges the rests as a
 * whole.
 */
#include "kbh/fremdrezept.h"

#include <algorithm>
#include <cmath>

#include "base/text8bit.h"
#include "base/textdatei.h"
#include "base/zahltext.h"
#include "kbh/beerxml.h"
#include "kbh/kbhtext.h"
#include "kbh/mmumjson.h"

namespace sudlino {

namespace {
// The length is given because the header ends in a NUL byte: built from the literal alone, the
// view would stop at 15 characters.
constexpr std::string_view SqliteKopf("SQLite format 3\0", 16);
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr int MaxTemp = 110, MaxDauer = 9999;
// More grams than any kettle takes: a value beyond is a fault of the file.
constexpr double MaxGramm = 1e6;
// The rests after mashing in that the table of ten holds.
constexpr size_t MaxRasten = 9;

std::string zahlText(double x) { return kuerzesteZahl(x); }

// A missing value and one out of range get different messages, both through fehler(), so an
// earlier fault stays. 150 as a temperature gives "die Temperatur 150 °C liegt nicht zwischen 0
// und 110 °C."; both limits themselves are accepted.
std::optional<KbhZahl> imBereich(Fremdrezept& r, std::optional<double> x, const std::string& was,
                                 std::string_view groesse, std::string_view einheit, int max) {
    if (!x) {
        fehler(r, was + ": " + std::string(groesse) + " fehlt.");
        return std::nullopt;
    }
    // NaN would pass both comparisons, so finiteness is tested first; the message then shows "?"
    // instead of a number.
    if (!std::isfinite(*x) || *x < 0 || *x > max) {
        fehler(r, was + ": " + std::string(groesse) + " " + (std::isfinite(*x) ? zahlText(*x) : "?") + " " +
                      std::string(einheit) + " liegt nicht zwischen 0 und " + std::to_string(max) + " " +
                      std::string(einheit) + ".");
        return std::nullopt;
    }
    return KbhZahl{*x, zahlText(*x)};
}
}  // namespace

std::optional<Rezeptquelle> quelleAusName(std::string_view name) {
    // The index becomes the enum value, so Quellennamen must keep the order of Rezeptquelle.
    for (size_t i = 0; i < Quellennamen.size(); ++i)
        if (name == Quellennamen[i]) return static_cast<Rezeptquelle>(i);
    return std::nullopt;
}

std::optional<Rezeptquelle> quelleErkennen(std::string_view anfang) {
    // The order matters: the database header is compared with the untouched bytes, before a mark
    // or blanks are skipped.
    if (anfang.starts_with(SqliteKopf)) return Rezeptquelle::Kbh;
    if (anfang.starts_with(Utf8Bom)) anfang.remove_prefix(Utf8Bom.size());
    // UTF-16 with its mark: XML is the only one of the formats that may be written so.
    if (anfang.starts_with("\xFF\xFE") || anfang.starts_with("\xFE\xFF")) return Rezeptquelle::BeerXml;
    const size_t i = anfang.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return std::nullopt;
    if (anfang[i] == '<') return Rezeptquelle::BeerXml;
    if (anfang[i] == '{' || anfang[i] == '[') return Rezeptquelle::Mmum;
    return std::nullopt;
}

Fremddatei fremdinhaltLesen(std::string_view inhalt, Rezeptquelle quelle) {
    switch (quelle) {
        case Rezeptquelle::BeerXml: return beerxmlLesen(inhalt);
        case Rezeptquelle::Mmum: return mmumLesen(inhalt);
        // Only Kbh ends here; it is answered with a fault because a database is opened by path,
        // not parsed from a text.
        default: {
            Fremddatei d;
            d.fehler = "Eine KBH Datenbank ist keine Rezeptdatei: bitte als Quelle \"KBH Datenbank\" wählen.";
            return d;
        }
    }
}

Fremddatei fremddateiLesen(const std::filesystem::path& pfad, std::optional<Rezeptquelle> quelle) {
    Fremddatei d;
    Lesefehler f;
    // The limit is handed to the read itself, so an oversized file comes back as ZuGross and
    // reaches no parser.
    const auto inhalt = leseDatei(pfad, Fremdrezeptgrenze, &f);
    if (!inhalt) {
        d.fehler = f.art == Lesefehler::Art::ZuGross
                       ? "Die Datei ist größer als " + std::to_string(Fremdrezeptgrenze >> 20) +
                             " MB und damit keine Rezeptdatei: " + pfad.string()
                       : "Die Datei kann nicht gelesen werden: " + f.grund;
        return d;
    }
    // A source named by the caller wins over the content; a database recognised here still ends in
    // the fault of fremdinhaltLesen.
    if (!quelle) quelle = quelleErkennen(*inhalt);
    if (!quelle) {
        d.fehler = "Die Datei ist weder BeerXML noch MMuM JSON noch eine KBH Datenbank: " + pfad.string();
        return d;
    }
    return fremdinhaltLesen(*inhalt, *quelle);
}

std::optional<Exportplan> fremdplan(Planart art, const Fremdrezept& r, const Planoptionen& o, std::string* grund) {
    auto nein = [&](std::string text) -> std::optional<Exportplan> {
        if (grund) *grund = std::move(text);
        return std::nullopt;
    };
    if (!r.fehler.empty()) return nein(r.fehler);
    // Gesamt is neither Kochen nor Maischen, so it passes through both tests and needs a mash as
    // well as a boil.
    if (art != Planart::Kochen && !r.maische)
        return nein("Das Rezept \"" + r.sud.Sudname + "\" hat keinen Maischplan, also keinen Maische- und keinen " +
                    "Gesamtplan.");
    if (art != Planart::Maischen && !r.kochen)
        return nein("\"" + r.sud.Sudname + "\" hat keine Kochzeit (ein Maischeprofil), also keinen Koch- und keinen " +
                    "Gesamtplan.");
    return exportplan(art, r.sud, o);
}

// Strict check: one bad sequence anywhere makes the whole text count as not UTF-8, and alsUtf8
// then converts all of it. An empty text is valid.
bool istUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 stands for a byte that cannot
        // start one, such as a lone continuation byte. The length is checked against the end
        // before the following bytes are read.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // The mask leaves the payload bits of the lead byte. For C3 BC, n is 2 and the mask 0x1F,
        // leaving 3; the next byte adds 0x3C, which makes 0xFC, "ü".
        char32_t z = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f >> 6) != 0x2) return false;
            z = (z << 6) | (f & 0x3F);
        }
        // The smallest code point each length may carry, indexed by n. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong; surrogates and values above 0x10FFFF fail on the next
        // line.
        static constexpr char32_t kleinste[] = {0, 0, 0x80, 0x800, 0x10000};
        if (z < kleinste[n] || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

std::string alsUtf8(std::string_view bytes, bool* umgewandelt) {
    if (bytes.starts_with(Utf8Bom)) bytes.remove_prefix(Utf8Bom.size());
    const bool utf8 = istUtf8(bytes);
    if (umgewandelt) *umgewandelt = !utf8;
    return utf8 ? std::string(bytes) : cp1252NachUtf8(bytes);
}

void fehler(Fremdrezept& r, std::string text) {
    if (r.fehler.empty()) r.fehler = std::move(text);
}

std::optional<double> zahlAusText(std::string_view t) {
    const size_t a = t.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return std::nullopt;
    const size_t e = t.find_last_not_of(" \t\r\n");
    // Blanks are cut at both ends only; what lies between goes to alsZahl in one piece. A text of
    // nothing but blanks counts as missing, not as 0.
    return alsZahl(t.substr(a, e - a + 1));
}

std::optional<KbhZahl> temperaturWert(Fremdrezept& r, std::optional<double> x, const std::string& was) {
    return imBereich(r, x, was, "die Temperatur", "°C", MaxTemp);
}

std::optional<KbhZahl> minutenWert(Fremdrezept& r, std::optional<double> x, const std::string& was) {
    return imBereich(r, x, was, "die Zeit", "min", MaxDauer);
}

std::optional<std::string> grammWert(Fremdrezept& r, std::optional<double> g, const std::string& was) {
    if (!g) {
        fehler(r, was + ": die Menge fehlt.");
        return std::nullopt;
    }
    // Zero grams are allowed; the limit is far above real amounts and only catches nonsense.
    if (!std::isfinite(*g) || *g < 0 || *g > MaxGramm) {
        fehler(r, was + ": die Menge " + (std::isfinite(*g) ? zahlText(*g) : "?") + " g ist keine Hopfenmenge.");
        return std::nullopt;
    }
    return grammText(*g);
}

// Needs the recipe's name, rests, additions and maische flag to be set already.
void rezeptAbschliessen(Fremdrezept& r) {
    KbhSud& s = r.sud;
    // Additions in the order KBH gives them: the earliest in the boil first.
    std::stable_sort(s.gaben.begin(), s.gaben.end(), [](const KbhHopfen& a, const KbhHopfen& b) { return a.zeit > b.zeit; });
    // Without a mash, an empty list of rests is no fault, so a recipe with only a boil leaves
    // here.
    if (!r.maische) return;
    if (s.rasten.empty()) {
        fehler(r, "Der Maischplan von \"" + s.Sudname + "\" hat keine Rast.");
    } else if (s.rasten.size() > MaxRasten) {
        fehler(r, "Der Maischplan von \"" + s.Sudname + "\" hat " + std::to_string(s.rasten.size()) +
                      " Rasten; nach dem Einmaischen haben " + std::to_string(MaxRasten) + " Platz.");
    }
    // A mash-in temperature set by the reader is kept; otherwise the first rest's is copied and
    // the rest itself stays in the list.
    if (!s.einmaischen && !s.rasten.empty()) s.einmaischen = s.rasten.front().temp;
}

std::string dauerText(double minuten) {
    // The largest unit that divides evenly is used: 4320 gives "3 Tage", 1500 gives "25 Stunden",
    // 90 stays "90 min". Hours begin at 120, so 60 reads "60 min" and no singular is needed.
    if (minuten >= 1440 && std::fmod(minuten, 1440) == 0) {
        const double tage = minuten / 1440;
        return zahlText(tage) + (tage == 1 ? " Tag" : " Tage");
    }
    if (minuten >= 120 && std::fmod(minuten, 60) == 0) return zahlText(minuten / 60) + " Stunden";
    return zahlText(minuten) + " min";
}

}  // namespace sudlino
