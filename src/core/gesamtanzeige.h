#pragma once
// The totals of the whole program: remaining rest time, heating and cooling estimates
// from the two rates, the progress of each kind of phase and of the whole process.
#include <array>
#include <string>
#include <string_view>

#include "core/brauprozess.h"
#include "core/rastplan.h"

namespace sudlino {

enum class Startmodus { Ueber, Unabhaengig, Unter };

// Any text other than the three keywords starts like "Bei Rasttemperaturüberschreitung",
// so a hand-edited recipe still waits for its temperature instead of taking over the
// mode of the rest before it.
Startmodus startmodus(std::string_view rastTyp);

// All whole numbers; times in the rest time unit, percentages 0 … 100 (before the gauge limits them).
struct Gesamtwerte {
    int R = 0;    // Restsumme
    int T = 0;    // total rest time
    int P_R = 0;  // rest progress
    int H = 0, K = 0;    // heating and cooling time of the whole plan
    int HR = 0, KR = 0;  // heating and cooling time from now on
    int P_H = 0, P_K = 0, P = 0;
    int GR = 0, G = 0;   // remaining and total time of the whole process
    bool operator==(const Gesamtwerte&) const = default;
};

struct Gesamteingaben {
    double isttemperatur = 0.0;
    int faktor = 1;  // minutes per rest time unit
    double aufheizrate = 2.0;  // K per minute; 0 or less: no estimate
    double abkuehlrate = 2.0;
};

Gesamtwerte berechneGesamtwerte(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e);

// The totals of the last inputs, computed again only when an input differs: once a second
// the plan's texts would otherwise be parsed anew although mostly nothing but the clock moved.
class Gesamtrechner {
public:
    const Gesamtwerte& rechne(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e);

private:
    // What of a rest the totals read.
    struct Rastauszug {
        bool Rastwahl = false, RastphaseBegonnen = false;
        int Fortschritt = 0;
        std::string Solltemp, Solldauer, RastTyp, Restdauer;
        bool operator==(const Rastauszug&) const = default;
    };
    bool gleich(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e) const;
    void merke(const Rastplan& plan, const Brauprozess& bp, const Gesamteingaben& e);

    bool gueltig_ = false;
    std::array<Rastauszug, Rastplan::Anzahl + 1> rasten_;
    int startzeittemperatur_ = 0, aktuelleRast_ = 0;
    Gesamteingaben ein_;
    Gesamtwerte werte_;
};

// The views of the totals field in the order of the view switch; the caption of the switch
// is the view's text.
enum class Anzeigemodus { Gesamtrast, Gesamtheizzeit, Gesamtkuehlzeit, Gesamtprozess, ETA };
inline constexpr std::array<std::string_view, 5> Anzeigemodi = {"Gesamtrast", "Gesamtheizzeit", "Gesamtkühlzeit",
                                                                 "Gesamtprozeß", "ETA"};
std::string_view text(Anzeigemodus m);
// The view of a caption; an unknown caption counts as the last one, so the next is the first.
Anzeigemodus anzeigemodus(std::string_view text);
Anzeigemodus naechster(Anzeigemodus m);

}  // namespace sudlino
