#include "sim/spur.h"

#include "sim/jsonzeile.h"

namespace sudlino {

namespace {
using S = Sudlino;
constexpr int R = Rastplan::Anzahl;

std::string textVon(const S& s, Steuer name) { return jsonText(s.anzeige().text(name)); }
std::string bildVon(const S& s, Steuer name) { return jsonText(s.anzeige().bild(name)); }

// {"Heizung":…,"Ruehrwerk":…,"Pumpe":…,"Alarm":…}
std::string aktorobjekt(const S& s) {
    JsonZeile z;
    for (const Ausgang a : alleAusgaenge) z.feld(ausgangsnamen[static_cast<size_t>(a)], jsonGanzzahl(s.aktoren()[a]));
    return z.text();
}
}  // namespace

const std::vector<Spurfeld>& spurfelder() {
    static const std::vector<Spurfeld> felder = {
        {"Zustand", [](const S& s) { return jsonText(zustandText(s.prozesszustand().zustand)); }},
        {"AktuelleRast", [](const S& s) { return jsonGanzzahl(s.prozesszustand().AktuelleRast); }},
        {"Isttemperatur", [](const S& s) { return jsonZahl1(s.messwerte().Isttemperatur); }},
        {"Solltemperatur", [](const S& s) { return jsonZahl1(s.messwerte().Solltemperatur); }},
        {"Gradient", [](const S& s) { return jsonZahl1(s.messwerte().Gradient); }},
        {"Restdauer",
         [](const S& s) { return jsonListe(R, [&](int n) { return jsonGanzzahl(s.rastplan()[n].restdauerZahl()); }); }},
        {"Fortschritt",
         [](const S& s) { return jsonListe(R, [&](int n) { return jsonGanzzahl(s.rastplan()[n].Fortschritt); }); }},
        {"RastphaseBegonnen",
         [](const S& s) { return jsonListe(R, [&](int n) { return jsonFlag(s.rastplan()[n].RastphaseBegonnen); }); }},
        {"Nullrast", [](const S& s) { return jsonListe(R, [&](int n) { return jsonFlag(s.rastplan()[n].Nullrast); }); }},
        {"Brauerrufoffen", [](const S& s) { return jsonFlag(s.prozesszustand().Brauerrufoffen); }},
        {"Zusatzfunktionen",
         [](const S& s) { return jsonListe(R, [&](int k) { return jsonFlag(s.rastplan().zusatzfunktion(k)); }); }},
        {"Edit53", [](const S& s) { return textVon(s, Steuer::Edit53); }},
        {"Gauge11", [](const S& s) { return jsonGanzzahl(s.anzeige().wert(Steuer::Gauge11)); }},
        {"Panel5", [](const S& s) { return textVon(s, Steuer::Panel5); }},
        {"Panel1", [](const S& s) { return textVon(s, Steuer::Panel1); }},
        {"Panel4", [](const S& s) { return textVon(s, Steuer::Panel4); }},
        {"Image1", [](const S& s) { return jsonText(s.anzeige().bild(Steuer::Image1)); }},
        {"Image7", [](const S& s) { return jsonFlag(s.anzeige().sichtbar(Steuer::Image7)); }},
        {"Titel", [](const S& s) { return jsonText(s.taskleistentitel()); }},
        {"Aktor", aktorobjekt},
        {"Heizmodus",
         [](const S& s) {
             return jsonListe(2, [&](int k) {
                 return jsonGanzzahl(s.timer(k == 1 ? "TimerHEin" : "TimerHAus").intervall());
             });
         }},
        {"Handsteuerung",
         [](const S& s) {
             return jsonListe(4, [&](int k) { return jsonFlag(s.aktoren().Handsteuerung[static_cast<size_t>(k - 1)]); });
         }},
        {"Image2", [](const S& s) { return bildVon(s, Steuer::Image2); }},
        {"Image3", [](const S& s) { return bildVon(s, Steuer::Image3); }},
        {"Image4", [](const S& s) { return bildVon(s, Steuer::Image4); }},
        {"Image5", [](const S& s) { return bildVon(s, Steuer::Image5); }},
        {"Image6", [](const S& s) { return bildVon(s, Steuer::Image6); }},
        {"Alarmmodus", [](const S& s) { return textVon(s, Steuer::Button1); }},
        {"Heizungszwang", [](const S& s) { return jsonGanzzahl(s.prozesszustand().Heizungszwang); }},
    };
    return felder;
}

std::string spurzeile(int64_t t, const Sudlino& s) {
    JsonZeile z;
    z.feld("t", jsonGanzzahl(t));
    for (const auto& f : spurfelder()) z.feld(f.name, f.wert(s));
    return z.text();
}

std::string dialogzeile(int64_t t, std::string_view art, const std::string& text, int antwort,
                        const std::array<std::string, 4>* knoepfe) {
    JsonZeile z;
    z.feld("t", jsonGanzzahl(t))
        .feld("Dialog", jsonText(art))
        .feld("Text", jsonText(text))
        .feld("Antwort", jsonGanzzahl(antwort));
    if (knoepfe)
        z.feld("Knoepfe", jsonListe(4, [&](int k) { return jsonText((*knoepfe)[static_cast<size_t>(k - 1)]); }));
    return z.text();
}

}  // namespace sudlino
