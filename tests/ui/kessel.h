#pragma once
// A whole program on the simulated loop, with a scripted dialog port, for scenario tests
// of the process. The temperature is written directly (Timer1 stays off), and the
// timers of other parts that could interfere (brewer call, watchdogs) are stopped.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "ui/sudlino.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {

struct RastDef {
    int temp;
    std::string dauer;
    std::string_view typ = RastTyp::Ueber;
    bool brauerruf = false;
};

inline constexpr const char* EndeText = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";
inline constexpr const char* MultiEndeText = "Multi-Brauvorgang wurde beendet \r- mit OK fortsetzen!";
inline constexpr uint64_t Sekunde = 1000;
inline constexpr uint64_t Minute = 60 * Sekunde;

class Kessel {
public:
    explicit Kessel(uint32_t tickStart = 0, DatumZeit start = {2026, 3, 14, 10, 0, 0, 0})
        : uhr(schleife, tickStart, start), s(schleife, uhr, dialoge, verzeichnis.pfad) {
        auto& e = test::teile(s).einst;
        e.setzeWert(EZ::Rastzeiteinheit, "Minuten");
        e.setzeFlag(EZ::LogDateiSchreiben, true);
        e.setzeFlag(EZ::HeizungUeberwachen, false);
        e.setzeFlag(EZ::Sensorueberwachung, false);
        const char* schwellen[] = {"60", "70", "80", "90"};
        for (int i = 0; i < 4; ++i) e.setzeWert(EZ::Pulstemperaturen[i], schwellen[i]);
        e.kopieAendern().relais4 = "Kühlung";
        e.kopieAendern().aufheizrate = 2.0;
        e.kopieAendern().abkuehlrate = 2.0;
        for (Timer* t : {&s.trockenlauf().timer("MessageTimer"), &s.trockenlauf().timer("Ueberwachungstimer"), &s.trockenlauf().timer("Timer1")})
            t->stoppen();
        test::teile(s).prozess.haken.heizungsUeberwachung.verbinden([this] { ++ueberwachungen; });
        test::teile(s).prozess.haken.logOeffnen.verbinden([this] { ++logGeoeffnet; });
        test::teile(s).prozess.haken.logSchliessen.verbinden([this] { ++logGeschlossen; });
    }

    // Rows 1 … n as given and switched on, the others off.
    void rasten(const std::vector<RastDef>& defs) {
        for (int n = 1; n <= Rastplan::Anzahl; ++n) {
            Rast& r = test::teile(s).plan[n];
            r = Rast{};
            if (n > static_cast<int>(defs.size())) continue;
            const RastDef& d = defs[static_cast<size_t>(n - 1)];
            r.Rastwahl = true;
            r.Solltemp = std::to_string(d.temp);
            r.Solldauer = d.dauer;
            r.RastTyp = std::string(d.typ);
            r.Brauerruf = d.brauerruf;
        }
    }

    void temperatur(double t) { test::teile(s).mw.Isttemperatur = t; }
    void laufe(uint64_t ms) { schleife.laufe(ms); }
    Rast& rast(int n) { return test::teile(s).plan[n]; }
    const std::string& rest(int n) { return test::teile(s).plan[n].Restdauer; }
    Zustand zustand() const { return test::teile(s).bp.zustand; }
    // The brewer confirms the call (the brewer-call dialog is not under test here).
    void brauerBestaetigt() { test::teile(s).bp.Brauerrufoffen = false; }

    SimSchleife schleife;
    SimUhr uhr;
    Listendialoge dialoge;
    Tempordner verzeichnis{"sudlino-core"};
    Sudlino s;
    int ueberwachungen = 0;
    int logGeoeffnet = 0;
    int logGeschlossen = 0;
};

}  // namespace sudlino::test
