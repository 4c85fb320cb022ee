#pragma once
// Sensorlog, the window "HIDControl" without its widgets: reads the USB HID temperature
// sensor and every five seconds appends the chosen sensor's value to the temperature
// file that Sudlino reads. Runs on the injected loop and clock; the device comes
// through Hidgeraete, whose handlers run on the loop's thread.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/schleife.h"
#include "base/uhr.h"
#include "sensorlog/hidgeraete.h"
#include "sensorlog/protokolldatei.h"
#include "sensorlog/sensorbericht.h"

namespace sudlino {

class Sensorlog {
public:
    static constexpr int64_t Schreibtakt = 5000;  // Timer1
    static constexpr int64_t Verschiebezeit = 20;  // AppMover
    static constexpr int64_t Suchtakt = 2000;      // Suchtimer: a sensor that is gone is looked for
    static constexpr int Fensterlinks = 30, Fensteroben = 30;
    // The device output keeps this many of its newest lines (one comes with every report).
    static constexpr size_t Ausgabezeilen = 1000;

    // `ordner` holds "Settings.txt" and is where "log.txt" is looked for by default.
    Sensorlog(Schleife& schleife, const Uhr& uhr, Hidgeraete& geraete, std::filesystem::path ordner);
    ~Sensorlog();
    Sensorlog(const Sensorlog&) = delete;
    Sensorlog& operator=(const Sensorlog&) = delete;

    // Reads the settings, resets the log file to the seed line, scans for the sensor.
    void hochfahren();

    void speichern();                               // Button1 "Speichern"
    void starten();                                 // Button2 "Starten"
    void stoppen();                                 // Button3 "Stoppen"
    void setzeProtokolldatei(std::string pfad);     // Edit5 while it is edited
    void protokolldateiVerlassen();                 // leaving Edit5
    void setzeSensorwahl(int index);                // ComboBox1, 0 … 3

    const std::string& protokolldatei() const { return protokolldatei_; }
    int sensorwahl() const { return sensorwahl_; }
    std::filesystem::path einstellungsdatei() const { return ordner_ / "Settings.txt"; }
    std::filesystem::path standarddatei() const { return ordner_ / "log.txt"; }
    bool geraetOffen() const { return offen_; }

    // Edit1 … Edit4: the last value of sensor 1 … 4, "0.0" before the first report.
    const std::string& wert(int sensor) const { return werte_.at(static_cast<size_t>(sensor - 1)); }
    // Writing is on: "Stoppen" (Button3) is enabled, "Starten" (Button2) is not.
    bool schreibt() const { return Timer1.aktiv(); }

    // The device output (InputWindow): its newest lines and how many were ever added.
    const std::deque<std::string>& ausgabe() const { return ausgabe_; }
    uint64_t ausgabeGesamt() const { return ausgabeGesamt_; }
    // Every listener gets every line as it is added.
    void beiAusgabe(std::function<void(const std::string&)> hoerer) { hoerer_.push_back(std::move(hoerer)); }

    // AppMover: the window moves once to (30, 30) shortly after start.
    std::function<void(int links, int oben)> fensterVerschieben;

    // Runs while the sensor is gone: every Suchtakt the devices are listed again, and the
    // sensor, when it is back, is opened and takes up writing by itself.
    Timer Timer1, AppMover, Suchtimer;

private:
    enum class Stand { Geschrieben, Fehlt, Ordner, KeinSchreibrecht, Fehler, KeinMesswert, Getrennt };

    void suchen();
    // Opens the last sensor device of the list; false when there is none or it does not open.
    bool sensorOeffnen(const std::vector<Geraeteeintrag>& liste, bool melden);
    void wiederSuchen();
    void berichtEmpfangen(std::span<const uint8_t> bytes);
    void geraetGetrennt();
    void schreiben();
    void dateiergebnis(const Schreibergebnis& e);
    void melde(Stand s, std::string meldung = {});
    void zeile(std::string text);
    int gewaehlterSensor() const;

    const Uhr& uhr_;
    Hidgeraete& geraete_;
    std::filesystem::path ordner_;
    std::string protokolldatei_;
    int sensorwahl_ = 0;
    bool offen_ = false;
    bool getrennt_ = false;
    bool oeffnenGemeldet_ = false;  // while looking again: a sensor that does not open, told once
    std::array<std::string, Sensoranzahl> werte_;
    std::array<bool, Sensoranzahl> gemessen_{};
    // What the last write found, so that a lasting fault is reported once, not every 5 s.
    std::optional<std::pair<Stand, std::string>> stand_;
    bool stoerungGemeldet_ = false;  // the next good write says that lines go out again
    std::deque<std::string> ausgabe_;
    uint64_t ausgabeGesamt_ = 0;
    std::vector<std::function<void(const std::string&)>> hoerer_;
};

}  // namespace sudlino
