#pragma once
// The brewer call: when a rest with a call has ended the alarm sounds and a modal
// dialog holds the program until the brewer confirms; meanwhile he can change the
// alarm mode and override stirrer and heater. Also the alarm mode switch (Button1)
// and the alarm pulse and pause sliders (TrackBar2, TrackBar3).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/anzeige.h"
#include "base/brauerrufdialog.h"
#include "base/meldungen.h"
#include "base/steuerbefehle.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "core/regelung.h"

namespace sudlino {

// The alarm modes in the order of the switch Button1; its caption is the mode's text.
enum class Alarmmodus { Pulsen, Still, Aktiv };
std::string_view text(Alarmmodus m);  // "Alarm pulsen", "Alarm still", "Alarm aktiv"
std::optional<Alarmmodus> alarmmodus(std::string_view text);
Alarmmodus naechster(Alarmmodus m);

// Slider position 1 … 10 → 1, 2, 3, 8, 10, 12, 14, 24, 27, 30 s (clamped into 1 … 10).
int64_t alarmdauer(int position);

// Number of characters (not bytes) of a UTF-8 text.
size_t zeichenanzahl(std::string_view utf8);

// Text, captions, size, button positions and scale of the dialog beside the main window.
Brauerrufanfrage brauerrufanfrage(std::string text, std::array<std::string, 4> beschriftungen,
                                  Fensterlage fenster, double skala);

class Brauerruf {
public:
    // Registers Button1 and the alarm timing of lines 124 and 125.
    Brauerruf(Schleife& schleife, Rastplan& plan, Brauprozess& bp, Einstellungen& einst, Regelung& regelung,
              Anzeige& anzeige, Meldungen& meldungen, Steuerbefehle& befehle);
    Brauerruf(const Brauerruf&) = delete;
    Brauerruf& operator=(const Brauerruf&) = delete;

    // Checks once a second for an open call; stopped while a call or a warning is shown.
    Timer MessageTimer;

    void setzeDialoge(Brauerrufdialoge& d) { dialoge_ = &d; }
    // The program is ending: an open call ends without repeating its dialog (after the
    // loop's end every dialog returns at once), and no new one opens.
    void programmEnde() { ende_ = true; }

    void Brauerrufpruefen();        // MessageTimer
    void AlarmmodusUmschalten();    // Button1
    void AlarmpulsAnwenden();       // TrackBar2 → TimerAAus
    void AlarmpauseAnwenden();      // TrackBar3 → TimerAEin

    // The open dialog answered from outside with a button's result; false when none is open.
    bool beantworten(int ergebnis) { return offen_ && dialoge_->schliessen(ergebnis); }
    // While the dialog is open; the sensor watchdog holds still meanwhile.
    bool dialogOffen() const { return offen_; }
    // The text and captions of the dialog being shown (the phone shows the same); none
    // while no call is open.
    const Brauerrufanfrage* angezeigt() const { return offen_ && anfrage_ ? &*anfrage_ : nullptr; }
    Alarmmodus modus() const { return modus_; }
    // A mode taken from the start-up rest program: the caption follows, the alarm timers
    // keep their intervals until the mode is switched.
    void setzeModus(Alarmmodus m);

private:
    void rufen();
    void ruehrwerkKnopf(std::string& label, bool ruehrflag);
    static void heizungKnopf(std::string& label, int& zwang);

    Rastplan& plan_;
    Brauprozess& bp_;
    Einstellungen& einst_;
    Schaltaktionen& schalt_;
    Regeltimer& zeit_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    BrauerrufSofortOk sofortOk_;
    Brauerrufdialoge* dialoge_ = &sofortOk_;
    bool offen_ = false;
    bool ende_ = false;
    std::optional<Brauerrufanfrage> anfrage_;
    Alarmmodus modus_ = Alarmmodus::Pulsen;
};

}  // namespace sudlino
