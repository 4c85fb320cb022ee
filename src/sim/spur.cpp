/*
 * Writes the lines of the dry run's trace: the state, dialogs, file dialogs and failed operations,
 * each as one JSON object. The state line walks a fixed table that pairs a field name with a
 * function appending its value, then adds the watched controls, if there are any.
 * Steuerbeobachtung resolves their names once in its constructor, so that writing a line only
 * calls what was found there. Values are appended straight to the output string, so each object
 * has to be closed after its last field.
 */
#include "sim/spur.h"

#include "sim/jsonzeile.h"
#include "base/anzeige.h"
#include "base/schleife.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/rastplan.h"

namespace sudlino {

namespace {
using S = Trockenlaufsicht;
constexpr int R = Rastplan::Anzahl;

void textVon(const S& s, Steuer name, std::string& aus) { jsonTextAnhaengen(aus, s.anzeige().text(name)); }
void bildVon(const S& s, Steuer name, std::string& aus) { jsonTextAnhaengen(aus, s.anzeige().bild(name)); }

// One value per rest 1 … 10.
template <class F>
void jeRast(std::string& aus, F&& f) {
    // The callback gets the index from 1, not 0, as the rest plan counts its rests.
    JsonZeile::jsonListeAnhaengen(aus, R, f);
}

// {"Heizung":…,"Ruehrwerk":…,"Pumpe":…,"Alarm":…}
void aktorobjekt(const S& s, std::string& aus) {
    JsonZeile z(aus);
    // The enum value indexes `ausgangsnamen`, so the order of the names must follow that of the
    // enum, or a state would appear under another output's name.
    for (const Ausgang a : alleAusgaenge) z.ganzzahl(ausgangsnamen[static_cast<size_t>(a)], s.aktoren()[a]);
    z.schliessen();
}
}  // namespace

// Built on the first call and shared from then on. The order of the entries is the order of the
// fields in the state line, and a new entry adds its field to every such line. Each function must
// append exactly one JSON value, since the key has already been written when it runs.
const std::vector<Spurfeld>& spurfelder() {
    static const std::vector<Spurfeld> felder = {
        {"Zustand", [](const S& s, std::string& a) { jsonTextAnhaengen(a, zustandText(s.prozesszustand().zustand)); }},
        {"AktuelleRast", [](const S& s, std::string& a) { jsonGanzzahlAnhaengen(a, s.prozesszustand().AktuelleRast); }},
        {"Isttemperatur", [](const S& s, std::string& a) { jsonZahl1Anhaengen(a, s.messwerte().Isttemperatur); }},
        {"Solltemperatur", [](const S& s, std::string& a) { jsonZahl1Anhaengen(a, s.messwerte().Solltemperatur); }},
        {"Gradient", [](const S& s, std::string& a) { jsonZahl1Anhaengen(a, s.messwerte().Gradient); }},
        {"Restdauer",
         [](const S& s, std::string& a) {
             jeRast(a, [&](std::string& o, int n) { jsonGanzzahlAnhaengen(o, s.rastplan()[n].restdauerZahl()); });
         }},
        {"Fortschritt",
         [](const S& s, std::string& a) {
             jeRast(a, [&](std::string& o, int n) { jsonGanzzahlAnhaengen(o, s.rastplan()[n].Fortschritt); });
         }},
        {"RastphaseBegonnen",
         [](const S& s, std::string& a) {
             jeRast(a, [&](std::string& o, int n) { jsonFlagAnhaengen(o, s.rastplan()[n].RastphaseBegonnen); });
         }},
        {"Nullrast",
         [](const S& s, std::string& a) {
             jeRast(a, [&](std::string& o, int n) { jsonFlagAnhaengen(o, s.rastplan()[n].Nullrast); });
         }},
        {"Brauerrufoffen", [](const S& s, std::string& a) { jsonFlagAnhaengen(a, s.prozesszustand().Brauerrufoffen); }},
        {"Zusatzfunktionen",
         [](const S& s, std::string& a) {
             // Uses the same length as the rests, so this list too grows or shrinks with
             // Rastplan::Anzahl.
             jeRast(a, [&](std::string& o, int k) { jsonFlagAnhaengen(o, s.rastplan().zusatzfunktion(k)); });
         }},
        {"Edit53", [](const S& s, std::string& a) { textVon(s, Steuer::Edit53, a); }},
        {"Gauge11", [](const S& s, std::string& a) { jsonGanzzahlAnhaengen(a, s.anzeige().wert(Steuer::Gauge11)); }},
        {"Panel5", [](const S& s, std::string& a) { textVon(s, Steuer::Panel5, a); }},
        {"Panel1", [](const S& s, std::string& a) { textVon(s, Steuer::Panel1, a); }},
        {"Panel4", [](const S& s, std::string& a) { textVon(s, Steuer::Panel4, a); }},
        {"Image1", [](const S& s, std::string& a) { bildVon(s, Steuer::Image1, a); }},
        {"Image7", [](const S& s, std::string& a) { jsonFlagAnhaengen(a, s.anzeige().sichtbar(Steuer::Image7)); }},
        {"Titel", [](const S& s, std::string& a) { jsonTextAnhaengen(a, s.anzeige().text(Steuer::Taskleiste)); }},
        {"Aktor", aktorobjekt},
        {"Heizmodus",
         [](const S& s, std::string& a) {
             // Two timer intervals in a fixed order: index 1 is TimerHEin, index 2 TimerHAus.
             JsonZeile::jsonListeAnhaengen(a, 2, [&](std::string& o, int k) {
                 jsonGanzzahlAnhaengen(o, s.timer(k == 1 ? "TimerHEin" : "TimerHAus").intervall());
             });
         }},
        {"Handsteuerung",
         [](const S& s, std::string& a) {
             JsonZeile::jsonListeAnhaengen(a, 4, [&](std::string& o, int k) {
                 // The list counts from 1 and the array from 0: k from 1 to 4 reads elements 0 to
                 // 3.
                 jsonFlagAnhaengen(o, s.aktoren().Handsteuerung[static_cast<size_t>(k - 1)]);
             });
         }},
        {"Image2", [](const S& s, std::string& a) { bildVon(s, Steuer::Image2, a); }},
        {"Image3", [](const S& s, std::string& a) { bildVon(s, Steuer::Image3, a); }},
        {"Image4", [](const S& s, std::string& a) { bildVon(s, Steuer::Image4, a); }},
        {"Image5", [](const S& s, std::string& a) { bildVon(s, Steuer::Image5, a); }},
        {"Image6", [](const S& s, std::string& a) { bildVon(s, Steuer::Image6, a); }},
        {"Alarmmodus", [](const S& s, std::string& a) { textVon(s, Steuer::Button1, a); }},
        {"Heizungszwang", [](const S& s, std::string& a) { jsonGanzzahlAnhaengen(a, s.prozesszustand().Heizungszwang); }},
    };
    return felder;
}

// The entries keep pointers to the observation or the window, not copies, so these must outlive
// this object. Success shows in `fehler` being left untouched.
Steuerbeobachtung::Steuerbeobachtung(const std::vector<std::string>& namen, const Bedienung& bedienung,
                                     Bedienfenster& haupt, std::string& fehler) {
    for (const auto& n : namen) {
        Eintrag e;
        e.name = n;
        // An observation registered under the name wins; only without one is the name looked up as
        // a control, starting from the main window.
        if (const Beobachtung* b = bedienung.beobachtung(n)) {
            e.beobachtung = b;
        } else if (const auto z = bedienung.ziel(n, haupt)) {
            e.fenster = z->fenster;
            e.steuer = std::string(z->steuer);
        } else {
            fehler = "--beobachte: unbekanntes Steuerelement \"" + n + "\"";
            // One unknown name discards the whole list: of three names with the second unknown,
            // the first is dropped again and the third is never looked up.
            eintraege_.clear();
            return;
        }
        eintraege_.push_back(std::move(e));
    }
}

void Steuerbeobachtung::anhaengen(std::string& aus) const {
    JsonZeile z(aus);
    for (const auto& e : eintraege_) {
        // feld writes the key and hands back the string, into which the value is then written in
        // place. The constructor sets either the observation or the window, which is why the other
        // branch needs no null check.
        JsonSchreiber o(z.feld(e.name));
        if (e.beobachtung) (*e.beobachtung)(o);
        else e.fenster->beobachten(e.steuer, o);
    }
    z.schliessen();
}

void spurzeileAnhaengen(std::string& aus, int64_t t, const Sudlino& s, const Steuerbeobachtung* beobachtung) {
    JsonZeile z(aus);
    z.ganzzahl("t", t);
    for (const auto& f : spurfelder()) f.wert(s.trockenlauf(), z.feld(f.name));
    // With nothing to watch the key is left out altogether, rather than written with an empty
    // object.
    if (beobachtung && !beobachtung->leer()) beobachtung->anhaengen(z.feld("Steuerelemente"));
    z.schliessen();
}

std::string spurzeile(int64_t t, const Sudlino& s) {
    std::string aus;
    spurzeileAnhaengen(aus, t, s);
    return aus;
}

std::string dialogzeile(int64_t t, std::string_view art, const std::string& text, int antwort,
                        const std::array<std::string, 4>* knoepfe) {
    std::string aus;
    JsonZeile z(aus);
    z.ganzzahl("t", t).text("Dialog", art).text("Text", text).ganzzahl("Antwort", antwort);
    // Only a brewer call brings captions; for other dialogs the key is missing. The list index
    // again starts at 1, hence k - 1.
    if (knoepfe)
        z.liste("Knoepfe", 4, [&](std::string& o, int k) { jsonTextAnhaengen(o, (*knoepfe)[static_cast<size_t>(k - 1)]); });
    z.schliessen();
    return aus;
}

std::string dateidialogzeile(int64_t t, bool speichern, std::string_view filter, std::string_view ordner,
                             const std::optional<std::string>& datei) {
    std::string aus;
    JsonZeile z(aus);
    z.ganzzahl("t", t).text("Dateidialog", speichern ? "speichern" : "oeffnen").text("Filter", filter).text("Ordner", ordner);
    // The key is written in either case: null marks a cancelled dialog, which keeps it distinct
    // from a path that is an empty string.
    if (datei) z.text("Datei", *datei);
    else z.feld("Datei") += "null";
    z.schliessen();
    return aus;
}

// The key after "t" tells the kinds of line apart: "Aktion" here, "Dialog" or "Dateidialog" for
// the dialogs, "Zustand" for the state.
std::string bedienfehlerzeile(int64_t t, std::string_view handlung, std::string_view steuerelement,
                              std::string_view fehler) {
    std::string aus;
    JsonZeile z(aus);
    z.ganzzahl("t", t).text("Aktion", handlung).text("Steuerelement", steuerelement).text("Fehler", fehler);
    z.schliessen();
    return aus;
}

}  // namespace sudlino
