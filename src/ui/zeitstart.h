#pragma once
// The timed start: the window "Timer-Steuerung" (its model), arming, the countdown of
// `Timerschritt`, the sensor script and the lead time before the process starts. An
// armed start is kept in "Setup\Timerstart.txt", so a restart of the program at night
// arms it again, or tells that it was missed, instead of leaving the kettle cold.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/anzeige.h"
#include "base/bedienung.h"
#include "base/datumzeit.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "base/uhr.h"
#include "core/prozess.h"
#include "ui/fenstertitel.h"

namespace sudlino {

inline constexpr const char* Timerstartdatei = "Setup\\Timerstart.txt";

// What the window shows: DateTimePicker1/2, Edit2, CheckBox1 … 3, Label5.
struct Zeitstartfenster {
    bool offen = false;
    DatumZeit datum, zeit;
    std::string vorlauf = "10";
    std::array<bool, 3> sensor{};
    bool aktiv = false;  // Label5: "true" after OK, "false" after Abort and Stop
};

// The armed moment as the file keeps it.
struct Zeitstartplan {
    DatumZeit zeitpunkt;
    int vorlauf = 10;  // seconds
    int sensor = 0;    // 0 none, 1 … 3 the sensor script
};
std::string zeitstartplanText(const Zeitstartplan& p);
// Nothing for a damaged text; `grund` then says what is wrong with it.
std::optional<Zeitstartplan> zeitstartplanLesen(std::string_view inhalt, std::string* grund = nullptr);
// Far above the three short lines of the file.
inline constexpr size_t Timerstartgrenze = 4096;

// "d:hh:nn:ss" for a span in milliseconds (negative counts as 0).
std::string countdownText(int64_t ms);

// The window as the dry run works it ("Timer.BitBtn1"): the dates as "dd.mm.yyyy" and
// "hh:nn:ss" typed into the pickers, the lead time, the boxes, OK and Abort.
class Zeitstart : public Bedienfenster {
public:
    // Registers BitBtn16 (open). `sensorStarten(n)` starts sensor script n.
    Zeitstart(Schleife& schleife, const Uhr& uhr, Prozess& prozess, Anzeige& anzeige, Meldungen& meldungen,
              const Installation& inst, Fenstertitel& titel, int& sensorstartwahl, std::string& vorlaufzeit,
              Steuerbefehle& befehle);
    Zeitstart(const Zeitstart&) = delete;
    Zeitstart& operator=(const Zeitstart&) = delete;

    Timer TimerTimer;
    std::function<void(int)> sensorStarten = [](int) {};

    // The window and its controls.
    void Oeffnen();
    void Ok();        // BitBtn1
    void Abbruch();   // BitBtn2
    void SensorKlick(int n);  // CheckBox1 … 3: n = 1 … 3, the box's new state already set
    void VorlaufVerlassen();  // Edit2
    void Timerschritt();      // TimerTimer
    // At the end of the start-up: a start armed before the program ended. A file that
    // cannot be read or is damaged is told once and removed.
    void Wiederaufnehmen();

    Zeitstartfenster fenster;
    // After every change of `fenster` by the logic (open, OK, Abort, a reset field).
    Signal<> fensterGeaendert;
    // Where the window is placed (main window + 250, 250) and its scale.
    Platzierung platzierung() const { return meldungen_.platzierung(250, 250); }
    bool scharf() const { return TimerTimer.aktiv(); }

    bool kennt(std::string_view name) const override;
    std::optional<std::string> unpassend(Handlung h, std::string_view name) const override;
    std::optional<std::string> ausfuehren(Handlung h, std::string_view name, const std::string& wert) override;
    void beobachten(std::string_view name, Zustandsschreiber& aus) const override;

private:
    void scharfSchalten(const Zeitstartplan& plan);
    void ausloesen(int64_t vorlaufMs);
    void entschaerfen();
    int64_t ziel() const;  // when the start happens: the moment, at the earliest today's chosen time
    std::filesystem::path datei() const;

    const Uhr& uhr_;
    Prozess& prozess_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    const Installation& inst_;
    Fenstertitel& titel_;
    int& sensorstartwahl_;
    std::string& vorlaufzeit_;
    Zeitstartplan plan_;
};

}  // namespace sudlino
