/*
 * Turns the argument list of the dry run into one Simoptionen, or into a German message in fehler.
 * leseSimoptionen has the list split according to simaufruf, finds the row of each option in
 * optionstabelle and lets its reader check and store the value; which options exclude each other
 * is tested only after the last one is read. The readers share a contract: true means stored,
 * false means fehler is set and reading ends. The same table yields the option forms for the
 * splitting, so both follow one list. Two further readers turn temperature points and the lines of
 * a temperature file into sequences ordered by second.
 */
#include "sim/simoptionen.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <utility>

#include "base/befehlszeile.h"
#include "base/steuer.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {

// One row of Befehlstabelle. Both views point at string literals, so what steuerelementFuer and
// befehle hand out stays valid for the whole run.
struct Befehl {
    std::string_view name;
    std::string_view steuerelement;
};

// Command → control of the window; a new command is one line here.
constexpr Befehl Befehlstabelle[] = {
    {"start", "BitBtn1"},   {"pause", "BitBtn2"},    {"stopp", "BitBtn3"},
    {"zurueck", "BitBtn4"}, {"vor", "BitBtn5"},      {"plus1", "BitBtn6"},
    {"minus1", "BitBtn7"},  {"ansicht", "Button31"}, {"simulation", "Button20"},
    {"manuell", "BitBtn10"},
    {"automatik", "BitBtn11"},
    {"hand-heizung", "Button13"},
    {"hand-ruehrwerk", "Button14"},
    {"hand-pumpe", "Button15"},
    {"hand-alarm", "Button16"},
    {"ein-heizung", "Button9"},
    {"ein-ruehrwerk", "Button8"},
    {"ein-pumpe", "Button10"},
    {"ein-alarm", "Button11"},
    {"alarm", "Button1"},
    {"karte-init", "Button21"},
    {"sensorskript1", "Button26"},
    {"sensorskript2", "Button27"},
    {"sensorskript3", "Button28"},
};

// One row of Brauerknoepfe; code is the dialog result that brauerLesen stores beside the typed
// name.
struct Knopf {
    std::string_view name;
    int code;
};

// The four buttons of the brewer-call dialog by the result they give.
constexpr Knopf Brauerknoepfe[] = {{"ok", 6}, {"alarm", 7}, {"ruehrwerk", 1}, {"heizung", 3}};

// Shared by the options that take a second: whole numbers from 0 to hoechstdauer, both ends
// included. Other text and numbers outside that range come back as nothing, and the caller writes
// the message, since it knows the form its option expects.
std::optional<int64_t> sekundeAus(std::string_view text) {
    const auto n = alsGanzzahl(text);
    if (!n || *n < 0 || *n > Simoptionen::hoechstdauer) return std::nullopt;
    return n;
}

// Frames the user's text in messages, so that an empty value or one ending in a blank can still be
// seen.
std::string zitiert(std::string_view s) { return "\"" + std::string(s) + "\""; }

using Leser = std::function<bool(Simoptionen&, const std::string&, std::string&)>;

// The actions bedienungLesen tries by their handlungsname. One that is missing here is refused on
// the command line even if handlungsname has a word for it.
constexpr Handlung Handlungen[] = {Handlung::Klick, Handlung::Text, Handlung::Wahl, Handlung::Wert};

// "S:klick:NAME", "S:text:NAME=TEXT", "S:wahl:NAME=ENTRY", "S:wert:NAME=N"; a name holds no "=", the text may.
bool bedienungLesen(Simaktion& a, std::string_view befehl, std::string& fehler) {
    // Starts behind the leading "S:", which aktionLesen has checked before the call; on a text
    // shorter than two characters the substr below would throw. For "S:text:Edit1=a=b" p is 6, art
    // is "text" and rest is "Edit1=a=b".
    const auto p = befehl.find(':', 2);
    const std::string_view art = befehl.substr(2, p == std::string_view::npos ? std::string_view::npos : p - 2);
    const auto h = std::find_if(std::begin(Handlungen), std::end(Handlungen),
                                [&](Handlung x) { return handlungsname(x) == art; });
    // Without a second colon rest is empty, so name is empty too and the check below refuses the
    // command.
    const std::string_view rest = p == std::string_view::npos ? std::string_view() : befehl.substr(p + 1);
    const auto gleich = rest.find('=');
    // False for an unknown action as well; the end test comes first, so the end iterator is not
    // dereferenced.
    const bool mitWert = h != std::end(Handlungen) && *h != Handlung::Klick;
    // The first "=" ends the name, so "Edit1=a=b" gives the name "Edit1" and the value "a=b". If
    // "=" is missing, gleich is npos and name takes the whole rest, which the check below then
    // refuses.
    const std::string_view name = mitWert ? rest.substr(0, gleich) : rest;
    // A click with "=" is refused instead of being taken for a control with an odd name. What
    // follows "=" may be empty: "S:text:NAME=" passes and gives an empty text.
    if (h == std::end(Handlungen) || name.empty() || (mitWert && gleich == std::string_view::npos) ||
        (!mitWert && gleich != std::string_view::npos)) {
        fehler = "--aktion erwartet S:klick:NAME, S:text:NAME=TEXT, S:wahl:NAME=EINTRAG oder S:wert:NAME=N, nicht " +
                 zitiert(befehl);
        return false;
    }
    // Written only after the checks, so a refused command leaves a as it came. Only the form has
    // been tested; whether the control exists and suits the action is not asked here.
    a.bedienung = *h;
    a.steuerelement = std::string(name);
    if (mitWert) a.wert = std::string(rest.substr(gleich + 1));
    return true;
}

// Splits at the first colon, because the command may hold more of them: "90:S:klick:BitBtn1" gives
// second 90 and the command "S:klick:BitBtn1". Three kinds of command are then tried in turn:
// closing the window, the S: form that names its control, and a short word from Befehlstabelle.
// Repeated options are appended, so the list keeps the order of the command line and is not sorted
// by second.
bool aktionLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    const auto p = v.find(':');
    // A missing colon and a bad second both end as nothing and share one message.
    const auto s = p == std::string::npos ? std::nullopt : sekundeAus(std::string_view(v).substr(0, p));
    if (!s) {
        fehler = "--aktion erwartet SEKUNDE:BEFEHL, nicht " + zitiert(v);
        return false;
    }
    const std::string befehl = v.substr(p + 1);
    // Closing aims at the window and not at one control, so it is caught before the table lookup
    // and the place for the control's name stays empty.
    if (befehl == Schliessbefehl) {
        o.aktionen.push_back({*s, befehl, {}, {}, {}});
        return true;
    }
    if (befehl.starts_with("S:")) {
        // Filled as a local and moved into the list only on success, so a refused command leaves
        // no half-read entry. bedienungLesen has set fehler by then.
        Simaktion a{*s, befehl, {}, {}, {}};
        if (!bedienungLesen(a, befehl, fehler)) return false;
        o.aktionen.push_back(std::move(a));
        return true;
    }
    // A short word is resolved to its control while reading, "start" to "BitBtn1", and the entry
    // keeps both.
    const auto ziel = steuerelementFuer(befehl);
    if (!ziel) {
        fehler = "--aktion: unbekannter Befehl " + zitiert(befehl);
        return false;
    }
    o.aktionen.push_back({*s, befehl, std::string(*ziel), {}, {}});
    return true;
}

// TEXT=CODE or TEXT=CODE@S; the text may hold "=", the code never.
bool antwortLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    // The last "=" parts text and code, so "a=b=7" gives the text "a=b" and the code 7.
    const auto p = v.rfind('=');
    if (p == std::string::npos) {
        fehler = "--antwort erwartet TEXT=CODE[@SEKUNDEN], nicht " + zitiert(v);
        return false;
    }
    // The "@" is looked for only behind the last "=", so one inside the text is left alone.
    // "Fortsetzen=6@30" gives the rest "6@30", from which come a wait of 30 and the code 6;
    // without "@" the wait stays 0.
    std::string_view rest = std::string_view(v).substr(p + 1);
    Simantwort a{v.substr(0, p), 0, 0};
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        const auto w = sekundeAus(rest.substr(at + 1));
        if (!w) {
            fehler = "--antwort: Wartezeit ist keine Sekundenzahl in " + zitiert(v);
            return false;
        }
        a.warten = *w;
        rest = rest.substr(0, at);
    }
    const auto code = alsGanzzahl(rest);
    // The upper bound also keeps the number within int for the cast below.
    if (!code || *code < 0 || *code > 1000) {
        fehler = "--antwort: Code ist keine Zahl in " + zitiert(v);
        return false;
    }
    a.code = static_cast<int>(*code);
    o.antworten.push_back(std::move(a));
    return true;
}

// "S:KNOPF,S:KNOPF,…": one entry per dialog shown.
bool brauerLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    // Collected apart and handed to o.brauer in one go at the end. A second call therefore
    // replaces the earlier list, while beobachteLesen adds to its own.
    std::vector<Brauerschritt> schritte;
    size_t anfang = 0;
    // With <= the empty piece after a trailing comma, or of an empty v, still gets its round and
    // is refused there. "0:ok,30:alarm" has 13 characters: the pieces start at 0 and 5, then
    // anfang becomes 14 and the loop ends.
    while (anfang <= v.size()) {
        // find gives npos once no comma is left; min turns that into the end of the text, so the
        // last piece needs no case of its own.
        const size_t ende = std::min(v.find(',', anfang), v.size());
        const std::string teil = v.substr(anfang, ende - anfang);
        const auto p = teil.find(':');
        const auto s = p == std::string::npos ? std::nullopt : sekundeAus(std::string_view(teil).substr(0, p));
        const auto code = p == std::string::npos ? std::nullopt : brauerknopf(std::string_view(teil).substr(p + 1));
        if (!s || !code) {
            fehler = "--brauer erwartet \"SEKUNDEN:KNOPF,…\" mit KNOPF ok, alarm, ruehrwerk oder heizung, nicht " +
                     zitiert(teil);
            return false;
        }
        // The typed name is kept beside its code: "30:alarm" becomes 30, "alarm" and 7.
        schritte.push_back({*s, teil.substr(p + 1), *code});
        anfang = ende + 1;
    }
    o.brauer = std::move(schritte);
    return true;
}

// "NAME,NAME,…"; repeated options add to the list.
bool beobachteLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    size_t anfang = 0;
    while (anfang <= v.size()) {
        const size_t ende = std::min(v.find(',', anfang), v.size());
        // An empty name is refused, which covers an empty v as well as a leading, doubled or
        // trailing comma. Names before it are already in o.beobachte by then; that has no effect,
        // because leseSimoptionen drops o when a reader fails.
        if (ende == anfang) {
            fehler = "--beobachte erwartet \"NAME,NAME,…\", nicht " + zitiert(v);
            return false;
        }
        o.beobachte.push_back(v.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return true;
}

bool kesselLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    std::string warum;
    // The reason for a refusal comes back in warum, and this reader only puts the option's name in
    // front of it.
    o.kessel = Kesselparameter::lesen(v, &warum);
    if (!o.kessel) fehler = "--kessel: " + warum;
    return o.kessel.has_value();
}

// The optional also tells whether the option was given. Second 0 is a valid value and differs from
// an absent one, so test for a value and not for a number above 0.
bool abbruchLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    o.abbruchBei = sekundeAus(v);
    if (!o.abbruchBei) fehler = "--abbruch-bei erwartet eine Sekundenzahl, nicht " + zitiert(v);
    return o.abbruchBei.has_value();
}

// Follows the scheme of abbruchLesen, with the same range from sekundeAus; here too 0 is a set
// value and does not mean switched off.
bool stummLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    o.sensorStumm = sekundeAus(v);
    if (!o.sensorStumm) fehler = "--sensor-stumm erwartet eine Sekundenzahl, nicht " + zitiert(v);
    return o.sensorStumm.has_value();
}

// Joins the preset names for the message of --regelguete. The separator goes in front of each name
// but the first, so none is left at the end. The names come from Kesselparameter, so a new preset
// appears in the message without a change here.
std::string vorlagennamen() {
    std::string n;
    for (const auto& v : Kesselparameter::vorlagen()) n += (n.empty() ? "" : ", ") + std::string(v.name);
    return n;
}

// Keys contain no "=", values may.
bool setzeLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    // The first "=" counts here, unlike in antwortLesen: "A=b=c" gives the key "A" and the value
    // "b=c".
    const auto p = v.find('=');
    // p == 0 means an empty key. An empty value passes: "A=" stores "A" with an empty text.
    if (p == std::string::npos || p == 0) {
        // Not echoed: the text may be a mistyped password.
        fehler = "--setze erwartet SCHLUESSEL=WERT oder ZEILE=WERT";
        return false;
    }
    // Key or row number goes on as typed; neither it nor the value is checked against the settings
    // here. Entries keep the order of the command line, and a repeated key stays as a second
    // entry.
    o.einstellungen.push_back({v.substr(0, p), v.substr(p + 1)});
    return true;
}

// After success there is at least one point, since leseTemperaturpunkte refuses an empty text.
// leseSimoptionen relies on this when it takes a non-empty o.temperatur as the sign that the
// option was given. The message already names the option and is passed on unchanged.
bool temperaturLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    auto punkte = leseTemperaturpunkte(v, fehler);
    if (!punkte) return false;
    o.temperatur = std::move(*punkte);
    return true;
}

// Accepts the same range as sekundeAus but tests it here, with a message that states the limit. If
// the range of one changes, the other has to follow.
bool dauerLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    const auto s = alsGanzzahl(v);
    if (!s || *s < 0 || *s > Simoptionen::hoechstdauer) {
        fehler = "--dauer erwartet Sekunden von 0 bis " + std::to_string(Simoptionen::hoechstdauer) + ", nicht " +
                 zitiert(v);
        return false;
    }
    o.dauer = *s;
    return true;
}

bool stoerungenLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    // strtoull alone would skip leading blanks and take a sign, turning "-1" into
    // 18446744073709551615. Hence digits only, and at most 20 of them, the length of that largest
    // 64-bit number.
    const bool ziffern = !v.empty() && v.size() <= 20 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    // strtoull sets errno on overflow but does not clear it on success, so an ERANGE left from an
    // earlier call would refuse a good seed.
    errno = 0;
    const unsigned long long n = ziffern ? std::strtoull(v.c_str(), nullptr, 10) : 0;
    // Twenty digits can still be too many: 99999999999999999999 passes the digit test and is
    // caught here by ERANGE.
    if (!ziffern || errno == ERANGE) {
        fehler = "--stoerungen erwartet einen Samen von 0 bis 18446744073709551615, nicht " + zitiert(v);
        return false;
    }
    o.stoerungen = n;
    return true;
}

bool tickLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    const auto n = alsGanzzahl(v);
    // The bound is the largest uint32_t. A larger number would wrap in the cast below, 4294967296
    // to 0.
    if (!n || *n < 0 || *n > 4294967295LL) {
        fehler = "--tick-start erwartet 0 bis 4294967295, nicht " + zitiert(v);
        return false;
    }
    o.tickStart = static_cast<uint32_t>(*n);
    // Records that the clock was set, whatever N is, even 0; leseSimoptionen needs this to refuse
    // the option together with --echtzeit.
    o.eigeneUhr = true;
    return true;
}

// DatumZeit::lese decides what counts as a date. Success sets the same eigeneUhr mark as
// tickLesen, so either option alone is enough for the conflict with --echtzeit.
bool datumLesen(Simoptionen& o, const std::string& v, std::string& fehler) {
    const auto d = DatumZeit::lese(v);
    if (!d) {
        fehler = "--start-datum erwartet \"tt.mm.jjjj hh:nn:ss\", nicht " + zitiert(v);
        return false;
    }
    o.startDatum = *d;
    o.eigeneUhr = true;
    return true;
}

// For values that are stored as they stand but must not be empty. The option's name is passed in
// only for the message, and ziel keeps its old content when the value is refused.
bool nichtLeer(std::optional<std::string>& ziel, std::string_view option, const std::string& v,
               std::string& fehler) {
    if (v.empty()) {
        fehler = std::string(option) + " braucht einen nicht leeren Wert";
        return false;
    }
    ziel = v;
    return true;
}

// Ties an option's name to its reader. simoptionsformen turns schalter round into "takes a value",
// so this flag decides how the option is announced to zerlegeBefehlszeile.
struct Option {
    std::string_view name;
    Leser lesen;
    bool schalter = false;  // takes no value
};

// The value of the assignment is true, which the lambdas in the table pass on as the reader's
// success.
bool schalter(bool& ziel) { return ziel = true; }

// A new option needs a row here and its text in Simhilfe. --help and --version have no row,
// because leseSimoptionen handles them by name. Short readers use the comma operator: "o.rezept =
// v, true" stores first and then reports success. The order of the rows is also the order of
// simoptionsformen.
const std::vector<Option>& optionstabelle() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Option> t = {
        {"--rezept", [](Simoptionen& o, const std::string& v, std::string&) { return o.rezept = v, true; }},
        {"--setze", setzeLesen},
        {"--temperatur", temperaturLesen},
        {"--temperatur-datei",
         [](Simoptionen& o, const std::string& v, std::string&) { return o.temperaturdatei = v, true; }},
        {"--aktion", aktionLesen},
        {"--antwort", antwortLesen},
        {"--dauer", dauerLesen},
        {"--tick-start", tickLesen},
        {"--start-datum", datumLesen},
        {"--kessel", kesselLesen},
        {"--sensor-stumm", stummLesen},
        {"--abbruch-bei", abbruchLesen},
        {"--brauer", brauerLesen},
        {"--beobachte", beobachteLesen},
        {"--datei",
         [](Simoptionen& o, const std::string& v, std::string& f) {
             // nichtLeer writes into an optional, while dateien is a list that grows with each
             // --datei; d carries the value from one to the other.
             std::optional<std::string> d;
             if (!nichtLeer(d, "--datei", v, f)) return false;
             o.dateien.push_back(*d);
             return true;
         }},
        {"--verzeichnis",
         [](Simoptionen& o, const std::string& v, std::string& f) {
             return nichtLeer(o.verzeichnis, "--verzeichnis", v, f);
         }},
        {"--versionsserver",
         [](Simoptionen& o, const std::string& v, std::string& f) {
             return nichtLeer(o.versionsserver, "--versionsserver", v, f);
         }},
        {"--echtzeit", [](Simoptionen& o, const std::string&, std::string&) { return schalter(o.echtzeit); }, true},
        {"--geraete", [](Simoptionen& o, const std::string&, std::string&) { return schalter(o.geraete); }, true},
        {"--stoerungen", stoerungenLesen},
        {"--regelguete",
         [](Simoptionen& o, const std::string& v, std::string& f) {
             // Only tests that the preset exists and then stores its name, not its parameters. A
             // miss answers with the list of known names.
             if (Kesselparameter::vorlage(v)) return o.regelguete = v, true;
             f = "--regelguete: unbekannter Kessel " + zitiert(v) + " (" + vorlagennamen() + ")";
             return false;
         }},
        {"--modus", [](Simoptionen& o, const std::string& v, std::string& f) { return nichtLeer(o.modus, "--modus", v, f); }},
        {"--suche", [](Simoptionen& o, const std::string&, std::string&) { return schalter(o.suche); }, true},
    };
    return t;
}

}  // namespace

// These words are command-line syntax: bedienungLesen compares them with the part behind "S:".
// Changing one changes what --aktion accepts, and its message and Simhilfe have to follow.
std::string_view handlungsname(Handlung h) {
    switch (h) {
        case Handlung::Klick: return "klick";
        case Handlung::Text: return "text";
        case Handlung::Wahl: return "wahl";
        case Handlung::Wert: return "wert";
    }
    // Reached only for a value that no case names. An empty action as in "S::NAME" still finds no
    // match, since the entries of Handlungen all have a word above.
    return "";
}

// Compares the whole word, case included; "pause" gives "BitBtn2". Nothing comes back for an
// unknown word. aktionLesen sorts out closing and the S: forms before it asks here.
std::optional<std::string_view> steuerelementFuer(std::string_view befehl) {
    for (const auto& b : Befehlstabelle)
        if (b.name == befehl) return b.steuerelement;
    return std::nullopt;
}

// Gives the dialog result for a typed button, 3 for "heizung". An unknown or empty name gives
// nothing, which brauerLesen turns into its message.
std::optional<int> brauerknopf(std::string_view name) {
    for (const auto& k : Brauerknoepfe)
        if (k.name == name) return k.code;
    return std::nullopt;
}

// Lists the short commands in table order. Closing and the S: forms are not among them, since
// aktionLesen handles those without the table.
std::vector<std::string_view> befehle() {
    std::vector<std::string_view> n;
    for (const auto& b : Befehlstabelle) n.push_back(b.name);
    return n;
}

const std::vector<Optionsform>& simoptionsformen() {
    // The lambda runs on the first call only. Deriving the forms from optionstabelle keeps the
    // splitting and the lookup in leseSimoptionen on the same set of names.
    static const std::vector<Optionsform> formen = [] {
        std::vector<Optionsform> f;
        for (const auto& op : optionstabelle()) f.push_back({op.name, !op.schalter});
        return f;
    }();
    return formen;
}

// Bundles program name, version, help text and option forms, the description by which
// zerlegeBefehlszeile splits the arguments.
Programmaufruf simaufruf() { return {"sudlino-sim", SUDLINO_VERSION, Simhilfe, simoptionsformen()}; }

// Stops at the first error: fehler then holds one message and the half-filled options are dropped
// with the return. The loop judges each option by itself; conflicts wait until it is done, so the
// order on the command line does not matter to them.
std::optional<Simoptionen> leseSimoptionen(const std::vector<std::string>& argumente, std::string& fehler) {
    Simoptionen o;
    auto zerlegt = zerlegeBefehlszeile(simaufruf(), argumente);
    // A string in the result is the message of the splitting, and it gets a pointer to --help.
    // Messages from the readers and from the checks below go out without it.
    if (const auto* f = std::get_if<std::string>(&zerlegt)) {
        fehler = *f + " (--help zeigt die Optionen)";
        return std::nullopt;
    }
    std::string nebenStoerungen;  // an option that a fault brew draws itself
    for (const Argument& a : std::get<std::vector<Argument>>(zerlegt)) {
        const std::string& name = a.name;
        // Help is only noted here. The remaining options are still read, so a bad value behind
        // --help still ends in an error.
        if (name == "--help") {
            o.hilfe = true;
            continue;
        }
        // Has no row in the table and so must leave the loop before the lookup; nothing in o
        // records it.
        if (name == "--version") continue;
        const auto& tabelle = optionstabelle();
        const auto it = std::find_if(tabelle.begin(), tabelle.end(), [&](const Option& op) { return op.name == name; });
        // There is no test for the end of the table. This relies on the names having been split by
        // simoptionsformen, which comes from the same table, and on --help and --version having
        // left the loop above. Another name handled outside the table needs its own exit there
        // too.
        if (!it->lesen(o, a.wert, fehler)) return std::nullopt;
        // Keeps the first such option for the message. --stoerungen may come later on the command
        // line, so the conflict cannot be judged yet.
        if (name != "--stoerungen" && name != "--beobachte" && nebenStoerungen.empty()) nebenStoerungen = name;
    }
    // "--dauer 60 --stoerungen 5" is refused with a message that names --dauer, in either order of
    // the two.
    if (o.stoerungen && !nebenStoerungen.empty()) {
        fehler = "--stoerungen zieht Rezept, Einstellungen, Kessel, Uhr, Klicks und Antworten selbst; " +
                 nebenStoerungen + " geht nicht dazu (nur --beobachte)";
        return std::nullopt;
    }
    // The measure makes its own runs: a kettle preset, the standard mash and the settings of
    // each mode, to which --setze adds.
    if (o.regelguete) {
        // Goes through the arguments as typed, so the message can quote the offending one. Those
        // without a leading "--", such as a separate value, are skipped. A mix with --stoerungen
        // does not get this far, because the check above has refused it.
        for (const auto& a : argumente)
            if (a.starts_with("--") && !a.starts_with("--regelguete") && !a.starts_with("--setze") &&
                !a.starts_with("--modus") && !a.starts_with("--suche")) {
                fehler = "--regelguete geht nur mit --setze, --modus und --suche, nicht mit " + a;
                return std::nullopt;
            }
    } else if (o.modus || o.suche) {
        fehler = "--modus und --suche gehen nur mit --regelguete";
        return std::nullopt;
    }
    // Both options would supply the sensor's text, one by points and one by lines, so only one may
    // be given.
    if (!o.temperatur.empty() && o.temperaturdatei) {
        fehler = "--temperatur und --temperatur-datei schließen einander aus";
        return std::nullopt;
    }
    // The kettle model computes the readings itself from the state of the heater; a script beside
    // it would be a second source for the same file.
    if (o.kessel && (!o.temperatur.empty() || o.temperaturdatei)) {
        fehler = "--kessel und --temperatur/--temperatur-datei schließen einander aus";
        return std::nullopt;
    }
    // In virtual time a four-hour program would click real relays thousands of times a second.
    if (o.geraete && !o.echtzeit) {
        fehler = "--geraete nur zusammen mit --echtzeit: in virtueller Zeit schaltet nichts außerhalb des Programms";
        return std::nullopt;
    }
    // eigeneUhr stands for either of the two options, which is why the message names both.
    if (o.echtzeit && o.eigeneUhr) {
        fehler = "--tick-start und --start-datum gelten nur in virtueller Zeit, nicht mit --echtzeit";
        return std::nullopt;
    }
    return o;
}

// Reads "SECOND:VALUE" pieces parted by commas: "0:20,600:52" gives the points (0, 20) and (600,
// 52). The first bad piece ends the reading, and an empty text or a trailing comma counts as one.
// A returned list therefore holds at least one point and its seconds rise strictly.
std::optional<std::vector<Temperaturpunkt>> leseTemperaturpunkte(std::string_view text, std::string& fehler) {
    std::vector<Temperaturpunkt> punkte;
    size_t anfang = 0;
    while (anfang <= text.size()) {
        const size_t ende = std::min(text.find(',', anfang), text.size());
        const std::string_view teil = text.substr(anfang, ende - anfang);
        const auto p = teil.find(':');
        const auto s = p == std::string_view::npos ? std::nullopt : sekundeAus(teil.substr(0, p));
        const auto v = p == std::string_view::npos ? std::nullopt : alsZahl(teil.substr(p + 1));
        if (!s || !v) {
            fehler = "--temperatur erwartet \"SEKUNDE:WERT,…\", nicht " + zitiert(teil);
            return std::nullopt;
        }
        // Equal seconds are refused as well: "600:52,600:60" would give two values for one moment
        // and leave no stretch on which to run linearly between them.
        if (!punkte.empty() && *s <= punkte.back().sekunde) {
            fehler = "--temperatur: Sekunden müssen steigen (" + zitiert(teil) + ")";
            return std::nullopt;
        }
        punkte.push_back({*s, *v});
        anfang = ende + 1;
    }
    return punkte;
}

// Reads one "SECOND;TEXT" entry per line. Unlike the points above, the lines may come in any
// order, since they are sorted at the end: "5;a", "3;b", "5;c" become b, a, c. The first bad line
// ends the reading with its number.
std::optional<std::vector<Temperaturtext>> leseTemperaturtexte(const std::vector<std::string>& zeilen,
                                                               std::string& fehler) {
    std::vector<Temperaturtext> texte;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        // Empty lines are skipped but still counted, so the number in a message fits the line in
        // the file.
        if (z.empty()) continue;
        const auto p = z.find(';');
        const auto s = p == std::string::npos ? std::nullopt : sekundeAus(std::string_view(z).substr(0, p));
        if (!s) {
            fehler =
                "Temperatur-Datei, Zeile " + std::to_string(i + 1) + ": erwartet SEKUNDE;TEXT, nicht " + zitiert(z);
            return std::nullopt;
        }
        // Everything behind the first semicolon is kept as it stands: "10;a;b" gives the text
        // "a;b", and "10;" gives an empty one. Unreadable readings are allowed here, so the text
        // is not tested as a number.
        texte.push_back({*s, z.substr(p + 1)});
    }
    // Equal seconds: the later line wins.
    std::stable_sort(texte.begin(), texte.end(),
                     [](const Temperaturtext& a, const Temperaturtext& b) { return a.sekunde < b.sekunde; });
    // With no lines, or only empty ones, the result is an empty list and not an error.
    return texte;
}

// Shown to the user as it stands, so option names, command words, codes and limits are typed in by
// hand and must follow changes to optionstabelle, Befehlstabelle, Brauerknoepfe and the ranges in
// the readers. The raw string ends at the first closing parenthesis that is directly followed by a
// double quote, so the text must not hold that pair.
const char* const Simhilfe =
    R"(sudlino-sim – Trockenlauf von Sudlino in virtueller Zeit

Aufruf: sudlino-sim [OPTION …]

  --rezept DATEI            Rezept (*.rzt) vor dem Lauf laden
  --setze SCHLUESSEL=WERT   Einstellung nach ihrem Schlüssel in Setup.txt oder
                            Zusatz.txt setzen (z. B. Steckdosentyp-Heizung=Tasmota)
  --setze ZEILE=WERT        … oder nach ihrer Zeilennummer (1 … 125); Werte wie
                            in der Datei: Flags "1"/"0", Listen nach Eintragstext;
                            eingegeben wie im Steuerelement der Zeile, mit dessen
                            Folgen (z. B. "101=10 Sekunde Takt": DigiTemp alle 10 s)
  --temperatur "S:V,S:V,…"  Temperatur linear zwischen Punkten (Sekunde:°C);
                            vor dem ersten und nach dem letzten Punkt konstant
  --temperatur-datei DATEI  Zeilen "SEKUNDE;TEXT": TEXT wird ab dieser Sekunde
                            unverändert geschrieben ("85.0", "abc", "")
                            Ohne beide und ohne --kessel: konstant 20.0 °C
                            (auch vor dem ersten Eintrag der Datei)
  --kessel "SCHLUESSEL=WERT,…"
                            statt eines Skripts ein Kesselmodell: jede Sekunde
                            heizt die Heizung, kühlt die Kühlung (drittes Relais
                            als "Kühlung"), und der Fühlerwert (eine Stelle)
                            wird geschrieben. Schlüssel, jeder optional:
                              leistung=3500     Heizleistung, W
                              liter=30          Wasser, l
                              start=20          Anfangstemperatur, °C
                              umgebung=20       Umgebung, °C
                              verlust=10        Wärmeverlust, W/K
                              kuehlung=2000     Kühlleistung, W
                              verzoegerung=10   Zeitkonstante des Fühlers, s
                              malz=0            Malz in der Maische, kg
                              element=0         Wärmekapazität des Heizelements,
                                                J/K (0: heizt die Maische direkt)
                              uebergang=100     Wärmeübergang Element → Maische,
                                                W/K
                              ungeruehrt=0      Zeitkonstante des Fühlers ohne
                                                Rührwerk, s (0: wie gerührt)
                              totzeit=0         Totzeit vor dem Fühler, ganze s
                              anlauf=0          s nach jedem Einschalten, bis das
                                                Element heizt (Induktion)
                              verdampfen=0      1: Kochen nimmt Wasser weg
                              kessel=VORLAGE    30l-tauchsieder, 50l-2x3kw,
                                                20l-induktion (die übrigen
                                                Schlüssel ändern die Vorlage)
                              ausfall=S         ab Sekunde S heizt die Heizung nicht
                              klemmt=S          ab Sekunde S heizt der Kessel, was
                                                auch das Relais sagt
                            Nicht zusammen mit --temperatur/--temperatur-datei
  --sensor-stumm S          ab Sekunde S wird die Temperaturdatei nicht mehr
                            beschrieben
  --aktion SEKUNDE:BEFEHL   Klick in der Mitte der Sekunde (mehrfach möglich);
                            BEFEHL: start pause stopp zurueck vor plus1 minus1
                            ansicht simulation
                            manuell automatik (Ansicht: BitBtn10, BitBtn11)
                            hand-heizung hand-ruehrwerk hand-pumpe hand-alarm
                            (Hand/Automatik je Ausgang: Button13 … Button16)
                            ein-heizung ein-ruehrwerk ein-pumpe ein-alarm
                            (Ein/Aus von Hand: Button9, Button8, Button10,
                            Button11) alarm (Alarmmodus: Button1)
                            karte-init (Relaiskarte neu initialisieren:
                            Button21) sensorskript1 … sensorskript3 (die
                            Sensor-Batchdateien: Button26 … Button28)
                            schliessen (das Fenster schließen: Rückfrage
                            "Programm wirklich beenden?", OK beendet den Lauf)
  --aktion SEKUNDE:S:klick:NAME
                            Klick auf das Steuerelement NAME (Knopf, Bildknopf,
                            Kästchen: ein Klick schaltet es um; Seite: der
                            Seitenwechsel des Fensters, z. B. TabSheetKBH)
  --aktion SEKUNDE:S:text:NAME=TEXT
                            TEXT in das Feld NAME getippt, dann das Feld
                            verlassen (dessen Prüfung läuft)
  --aktion SEKUNDE:S:wahl:NAME=EINTRAG
                            EINTRAG (wie angezeigt) in der Liste NAME gewählt
  --aktion SEKUNDE:S:wert:NAME=N
                            Position N für Schieber, Rollbalken, Auf-Ab-Knöpfe
                            und Listen ohne Einstellung (N: Nummer des
                            Eintrags ab 0, z. B. ComboBox43 der KBH-Seite)
                            NAME: wie im Fenster (objectName), ein anderes
                            Fenster davor mit Punkt ("Timer.BitBtn1"); ein
                            unbekannter NAME oder eine unpassende Handlung ist
                            eine falsche Option. Ein verborgenes oder gesperrtes
                            Steuerelement (auch sein Panel), oder eines hinter
                            einem offenen Dialog, wird nicht bedient: dann eine
                            Zeile {"t":…,"Aktion":…,"Steuerelement":…,"Fehler":…}
  --beobachte NAME,NAME,…   jede Zustandszeile bekommt "Steuerelemente":{"NAME":
                            {"Text":…,"sichtbar":…,"aktiv":…,…}} mit den Feldern,
                            die für das Steuerelement gelten ("Haken" bei
                            Kästchen, "Bild" bei Bildern und Bildknöpfen, "Wert"
                            bei Balken und Schiebern); auch Namen anderer Fenster
                            und Pseudonamen mit eigenem Objekt (mehrfach möglich)
  --datei PFAD              jeder Datei-Dialog (Öffnen, Speichern) nimmt den
                            nächsten PFAD (relativ zum aktuellen Verzeichnis);
                            danach wird er abgebrochen. Jeder Datei-Dialog
                            erscheint als {"t":…,"Dateidialog":"oeffnen|
                            speichern","Filter":…,"Ordner":…,"Datei":…|null}
                            (mehrfach möglich)
  --antwort "TEXT=CODE[@S]" jeder Dialog, dessen Text TEXT enthält, bekommt
                            CODE (1 OK, 2 Schließen, 3 Abbruch, 6 Ja, 7 Nein)
                            nach S Sekunden, in denen das Programm weiterläuft;
                            die erste passende Antwort gilt, sonst sofort OK (1).
                            Brauerruf (Knöpfe 6 OK, 7 Alarm, 1 Rührwerk,
                            3 Heizung): kommt wieder, bis 6; je Ruf gilt jede
                            passende Antwort einmal, danach sofort 6
  --brauer "S:KNOPF,…"      der Brauerruf-Dialog nimmt bei jedem Erscheinen den
                            nächsten Eintrag: der Brauer wartet S Sekunden (das
                            Programm läuft weiter) und drückt KNOPF: ok (6),
                            alarm (7), ruehrwerk (1), heizung (3); danach
                            sofort ok. Ersetzt --antwort für den Brauerruf
  --dauer SEKUNDEN          Laufzeit; sonst bis der Prozess beendet ist und
                            keine Aktion mehr aussteht, plus eine Sekunde;
                            höchstens 172800 (48 h)
  --abbruch-bei S           der Lauf endet zu Beginn der Sekunde S wie durch
                            kill -9 oder einen Stromausfall: keine Rückfrage,
                            kein Abschalten, das Journal Setup\Brauzustand.txt
                            bleibt; ein zweiter Lauf mit demselben
                            --verzeichnis fragt "Brauvorgang vom … unterbrochen,
                            … Fortsetzen?" (--antwort "Fortsetzen=6" Ja,
                            "Fortsetzen=7" Nein; ohne Antwort Ja). Spur:
                            {"t":S,"Abbruch":true}
  --tick-start N            erster Wert des 32-bit-Millisekundentakts
  --start-datum "tt.mm.jjjj hh:nn:ss"
                            virtuelle Uhrzeit beim Start (01.01.2026 08:00:00)
  --verzeichnis DIR         auf dieser Installation laufen: der Programmstart
                            liest DIR\Setup\Setup.txt (Sicherung Save.txt, bei
                            korrupten Einstellungen die Rückfrage "Einstellungen
                            korrupt, letzter sicherer Stand wieder herstellen?";
                            "Nein" = Code 3 beendet den Lauf nach dem Start, ohne
                            etwas zu schreiben), lädt Setup\settings.txt und
                            speichert die Einstellungen jede Sekunde dorthin,
                            schreibt das Brau-Log nach DIR\log;
                            am Ende die Rückfrage "Programm wirklich beenden?"
                            (per --antwort beantwortet, sonst OK)
  --versionsserver URL      Server der Versionsprüfung (statt
                            http://www.sudlino.de); geprüft wird beim Start nur,
                            wenn Zeile 113 "Versionsprüfung" der gelesenen
                            Einstellungen 1 ist (--setze wirkt erst danach)
  --echtzeit                im Takt der Uhr auf der echten Schleife (ohne
                            Fenster): eine Sekunde dauert eine Sekunde; ein
                            Brauereirechner ohne Bildschirm braut so mit Sudlino
  --geraete                 nur mit --echtzeit: die Kanäle der Einstellungen
                            schalten wirklich (USB-Relaiskarte, LPT, WLAN-
                            Steckdosen, Batchdateien), DigiTemp fragt ab, die
                            Sensor-Batchdateien starten. Ohne --geraete schaltet
                            nichts außerhalb des Programms. Ohne --temperatur,
                            --temperatur-datei und --kessel liest ein Lauf mit
                            --geraete die Temperaturdatei der Installation, die
                            ein Sensor schreibt. Allein (in virtueller Zeit)
                            Rückgabe 2: dort schaltete ein Programm von vier
                            Stunden ein Relais tausendfach in der Sekunde.
                            Jedes Ende (--dauer, Prozessende, SIGTERM, SIGINT,
                            SIGHUP, ein Fehler) schaltet zuerst alle Ausgänge aus
  --regelguete VORLAGE      Regelgüte: die Standardmaische (52, 63, 72, 78 °C,
                            Kochen) auf dem Kessel VORLAGE einmal je Heizmodus;
                            je Modus eine JSON-Zeile mit Heizzeit, physikalischem
                            Minimum, Überschwingen, RMS, Zeit außerhalb ±0.5 K
                            und Schaltungen je Stunde jeder Rast. Nur mit
                            --setze (gilt in jedem Modus), --modus NAME (nur
                            dieser Modus) und --suche (dazu die besten Werte
                            einer Suche über die Einstellungen des Modus)
  --stoerungen SAMEN        ein Sud voller Störungen, aus SAMEN (0 … 2^64-1)
                            gezogen: Rezept (0 … 10 Rasten, jeder Typ,
                            Nullrasten, Brauerrufe), Einstellungen, Kessel,
                            Uhr, Klicks, Antworten, Schließen; Sensor stumm,
                            unlesbar, "85.0", unmögliche Werte; die
                            Temperaturdatei als Ordner, FIFO, Verweis auf
                            /dev/zero; Heizung ohne Wirkung oder klemmend;
                            Setup.txt nicht beschreibbar, Platte voll; Rezept
                            und Setup.txt vor dem Start beschädigt. Nach jedem
                            Ereignis geprüft: Heizung nie ein bei gestopptem
                            Prozess (außer von Hand), in der Pause, zwangsweise
                            aus oder nach dem Ende; alles aus nach Stopp und
                            Ende; Setup\Setup.txt vollständig und mit den
                            geltenden Werten; keine Rast endet zu früh oder
                            mehr als 1 s zu spät; der Prozess endet mit seiner
                            letzten Rast; kein Ereignis wartet über 10 ms
                            (Wanduhr) auf eine Datei. Die erste Verletzung
                            kommt als {"t":…,"Verletzung":…} in die Ausgabe
                            und mit dem Samen auf stderr, Rückgabe 3; jede
                            Störung als {"t":…,"Stoerung":…,"bis":…}. Gleicher
                            Samen, gleiche Ausgabe. Nur --beobachte geht dazu.
                            Viele Samen: scripts/stoerungen.sh ANZAHL
  --version                 Version
  --help                    diese Hilfe

Ablauf: ohne --verzeichnis eine frische Werksinstallation in einem temporären
Verzeichnis (danach samt Brau-Log gelöscht; Setup\Setup.txt = Setup\Standard_Setup.txt
der installierten Daten), Programmstart samt seinen Rückfragen, dann --setze, dann
das Rezept. In jeder vollen Sekunde S ab 1 wird "tt.mm.jj hh:nn:ss;TEXT" (CR LF)
an Temperatur\<Dateiname der Einstellungen> der Installation angehängt, bevor der
Temperaturtakt sie liest; die Zeile von Sekunde 0 ist die des Programmstarts.

Ausgabe (stdout), ein JSON-Objekt je Zeile:
  nach dem Start und dann jede Sekunde der Zustand zum Zeitpunkt t (nach allen
  Ereignissen bis einschließlich t):
    {"t":…, "Zustand":…, "AktuelleRast":…, "Isttemperatur":…, …}
  jeder Dialog, wenn er erscheint:
    {"t":…, "Dialog":"Rueckfrage|Hinweis|Brauerruf", "Text":…, "Antwort":…}
    {"t":…, "Dateidialog":"oeffnen|speichern", "Filter":…, "Ordner":…, "Datei":…}
    (der Brauerruf zusätzlich mit "Knoepfe":[die vier Beschriftungen])
  der Druckdialog von "Log drucken" (ohne Fenster nichts zu drucken: abgebrochen):
    {"t":…, "Druckdialog":"Log drucken", "Titel":…, "Fusszeile":…, "Gedruckt":false}
  Zustandsfelder: Zustand AktuelleRast Isttemperatur Solltemperatur Gradient
  Restdauer Fortschritt RastphaseBegonnen Nullrast Brauerrufoffen
  Zusatzfunktionen Edit53 Gauge11 Panel5 Panel1 Panel4 Image1 Image7 Titel
  Aktor {"Heizung","Ruehrwerk","Pumpe","Alarm"} Heizmodus [TimerHEin, TimerHAus]
  Handsteuerung [4] Image2 … Image6 Alarmmodus Heizungszwang
  [Steuerelemente {…} mit --beobachte]

Rückgabe: 0 nach dem Lauf; 128 + Nummer nach einem Signal (143 nach SIGTERM,
alle Ausgänge aus); 2 bei falscher Option (--geraete ohne --echtzeit,
--tick-start oder --start-datum mit --echtzeit), fehlendem --verzeichnis,
unbekanntem Steuerelement, unbekannter Einstellung, abgelehntem Wert, unlesbarem oder korruptem Rezept oder
Temperaturskript; 1 wenn die temporäre Installation nicht angelegt werden kann
(auch ohne Setup\Standard_Setup.txt), der Lauf abbricht oder schon ein Sudlino
auf --verzeichnis läuft (Hinweis "Sudlino läuft bereits für dieses
Verzeichnis.", keine Datei wird angefasst); 3 bei der ersten Verletzung eines
Sudes mit --stoerungen. Ein abgebrochener
Programmstart und ein abgelehntes Programmende geben 0 und eine Meldung auf
stderr.
)";

}  // namespace sudlino
