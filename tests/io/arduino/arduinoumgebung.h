#pragma once
// The Arduino link on the simulated loop, with real sockets and ports, its settings in
// an Einstellungen of its own, and process commands that act on the state like the
// real ones and keep a list of what was called.
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/rastplan.h"
#include "gemeinsam/postschleife.h"
#include "gemeinsam/udpplatine.h"
#include "io/arduino/arduinoanbindung.h"

namespace sudlino::test {

struct Arduinoumgebung {
    Postschleife schleife;
    SimUhr uhr{schleife.sim, 0, {2026, 3, 14, 9, 30, 0, 0}};
    Einstellungen einst;
    Aktoren aktoren;
    Brauprozess bp;
    Messwerte mw;
    Rastplan plan;
    std::vector<std::string> befehle;  // "start", "pause", "stop" and "stop ohne Hinweis"
    // Acts on the state like the real process and notes what was called.
    struct Prozess final : Prozessbefehle {
        Arduinoumgebung& u;
        explicit Prozess(Arduinoumgebung& u) : u(u) {}
        void Start() override {
            u.befehle.push_back("start");
            u.bp.zustand = Zustand::Laeuft;
        }
        void Pause() override {
            u.befehle.push_back("pause");
            if (u.bp.zustand == Zustand::Laeuft) u.bp.zustand = Zustand::Pausiert;
        }
        void Stop() override {
            u.befehle.push_back(u.bp.Fernstopp ? "stop ohne Hinweis" : "stop");
            u.bp.Fernstopp = false;
            u.bp.zustand = Zustand::Beendet;
        }
    } prozess{*this};
    Arduinoanbindung a{schleife, uhr, einst, aktoren, bp, mw, plan};
    // What the link told last: the kind of link applied, whether its page is needed.
    Verbindungsart art = Verbindungsart::Keine;
    bool seite = false;

    // `geraete`: the link opens its port and socket, as in the program (not in virtual time).
    explicit Arduinoumgebung(bool geraete = true) {
        if (geraete) a.geraeteVerwenden();
        a.verbindungsartGewaehlt.verbinden([this](Verbindungsart v) { art = v; });
        a.seiteNoetig.verbinden([this](bool n) { seite = n; });
        a.setzeBefehle(prozess);
    }

    // A settings line as the brewer changes it in its control (for Edit96: and leaves it).
    void setze(int zeile, std::string wert) {
        einst.setzeWert(zeile, std::move(wert));
        einst.reagieren(zeile, zeile == EZ::ArduinoIP ? Anlass::Verlassen : Anlass::Aenderung);
    }
    void setze(std::initializer_list<std::pair<int, std::string>> werte) {
        for (const auto& [zeile, wert] : werte) setze(zeile, wert);
    }
    // The board as source and channel over UDP on loopback.
    void udp(uint16_t portAus, uint16_t portEin, bool kanal = true) {
        setze({{EZ::Temperaturmessung, "ARDUINO"},
               {EZ::Arduino, kanal ? "1" : "0"},
               {EZ::ArduinoIP, "127.0.0.1"},
               {EZ::ArduinoUDPOut, std::to_string(portAus)},
               {EZ::ArduinoUDPIn, std::to_string(portEin)}});
    }
    // … over a serial port.
    void usb(const std::string& port, bool kanal = true) {
        setze({{EZ::Temperaturmessung, "ARDUINO"},
               {EZ::Arduino, kanal ? "1" : "0"},
               {EZ::ArduinoPortTyp, "USB"},
               {EZ::ArduinoUSBPort, port}});
    }

    const std::deque<std::string>& zeilen() const { return a.protokoll().zeilen(); }
    std::string letzteZeile() const { return zeilen().empty() ? "" : zeilen().back(); }
    // The log lines' date and time.
    std::string zeit() const { return uhr.jetzt().text("dd.mm.yyyy hh:nn:ss"); }
};

}  // namespace sudlino::test
