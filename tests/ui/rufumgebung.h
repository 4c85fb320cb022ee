#pragma once
// The whole program on the simulated loop with scripted dialogs, for the brewer call,
// the alarm and the supervision. The brewer-call script answers step by step: each step
// lets virtual time pass inside the open dialog, may check the state, then presses.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "ui/sudlino.h"
#include "gemeinsam/testzugang.h"

namespace sudlino::test {

inline constexpr uint64_t Sekunde = 1000;
inline constexpr uint64_t Minute = 60 * Sekunde;

struct Rufschritt {
    using Pruefung = std::function<void(const Brauerrufanfrage&)>;
    Rufschritt(uint64_t w = 0, int a = Ergebnis::Ja, Pruefung p = {})
        : warten(w), antwort(a), pruefen(std::move(p)) {}
    uint64_t warten;
    int antwort;
    Pruefung pruefen;  // after waiting, before pressing
};

class Rufskript : public Brauerrufdialoge {
public:
    explicit Rufskript(SimSchleife& s) : schleife_(s) {}
    int zeige(const Brauerrufanfrage& a) override {
        gezeigt.push_back(a);
        const Rufschritt s = naechster < schritte.size() ? schritte[naechster++] : Rufschritt{};
        schleife_.laufe(s.warten);
        if (s.pruefen) s.pruefen(a);
        // Closed from outside meanwhile (an answer from the phone): that answer counts.
        if (geschlossen_) return std::exchange(geschlossen_, std::nullopt).value();
        return s.antwort;
    }
    bool schliessen(int ergebnis) override {
        geschlossen_ = ergebnis;
        return true;
    }
    std::vector<Rufschritt> schritte;
    size_t naechster = 0;
    std::vector<Brauerrufanfrage> gezeigt;

private:
    SimSchleife& schleife_;
    std::optional<int> geschlossen_;
};

// Message dialogs: recorded; the answer rule may wait and check like the brewer.
struct Meldungsskript : Listendialoge {
    int zeige(const Meldung& m) override {
        const int ausListe = Listendialoge::zeige(m);
        return antwort ? antwort(m) : ausListe;
    }
    std::function<int(const Meldung&)> antwort;
};

struct Umschaltung {
    uint64_t zeit;
    bool ein;
};

// The program folder with the "Temperatur" folder the temperature log goes to.
struct Rufordner : Tempordner {
    Rufordner() : Tempordner("sudlino-ruf") { std::filesystem::create_directories(pfad / "Temperatur"); }
};

class Rufumgebung {
public:
    Rufumgebung() : uhr(schleife), s(schleife, uhr, meldungen, ordner.pfad) {
        s.trockenlauf().setzeBrauerrufdialoge(ruf);
        auto& e = test::teile(s).einst;
        e.setzeWert(EZ::Rastzeiteinheit, "Minuten");
        e.setzeFlag(EZ::LogDateiSchreiben, false);
        e.setzeFlag(EZ::HeizungUeberwachen, false);
        e.setzeFlag(EZ::Sensorueberwachung, false);
        e.setzeFlag(EZ::GepulsteHeizung, false);
        e.setzeFlag(EZ::GradientbegrenzteHeizung, false);
        e.setzeFlag(EZ::HendiBreak, false);
        e.kopieAendern().relais4 = "Pumpe";
        // As the settings reading does it: the sliders reach the alarm timers.
        e.anwenden(EZ::AlarmPulsDauer, "1");
        e.anwenden(EZ::AlarmPauseDauer, "5");
        // The temperature is written directly unless a test runs the temperature tick.
        s.trockenlauf().timer("Timer1").stoppen();
        const auto ausgabe = test::teile(s).regelung.schalt.relaisAusgabe;
        test::teile(s).regelung.schalt.relaisAusgabe = [this, ausgabe] {
            for (Ausgang a : alleAusgaenge) {
                auto& w = wechsel[static_cast<size_t>(a)];
                if (w.empty() ? aktoren().ein(a) : w.back().ein != aktoren().ein(a))
                    w.push_back({schleife.jetzt(), aktoren().ein(a)});
            }
            ausgabe();
        };
        test::teile(s).regelung.schalt.alarmton = [this](bool an) { ton.push_back({schleife.jetzt(), an}); };
    }

    // Rest n, switched on; the others off.
    Rast& rast(int n, int temp, std::string dauer, std::string_view typ = RastTyp::Unabhaengig) {
        Rast& r = test::teile(s).plan[n];
        r = Rast{};
        r.Rastwahl = true;
        r.Solltemp = std::to_string(temp);
        r.Solldauer = std::move(dauer);
        r.RastTyp = std::string(typ);
        return r;
    }
    Rast& rufRast(int n, int temp, std::string dauer, std::string melde = "") {
        Rast& r = rast(n, temp, std::move(dauer));
        r.Brauerruf = true;
        r.RastMelde = std::move(melde);
        return r;
    }

    void laufe(uint64_t ms) { schleife.laufe(ms); }
    void klickeModus(int mal) {
        for (int i = 0; i < mal; ++i) s.klick("Button1");
    }
    void starten() { test::teile(s).prozess.Start(); }
    const Aktoren& aktoren() const { return test::teile(s).aktoren; }
    bool ein(Ausgang a) const { return test::teile(s).aktoren.ein(a); }
    const std::vector<Umschaltung>& wechselVon(Ausgang a) const { return wechsel[static_cast<size_t>(a)]; }
    // Durations between the recorded changes of an output since `ab`.
    std::vector<uint64_t> phasen(Ausgang a, uint64_t ab = 0) const {
        std::vector<uint64_t> d;
        const Umschaltung* vorige = nullptr;
        for (const auto& w : wechselVon(a)) {
            if (w.zeit < ab) continue;
            if (vorige) d.push_back(w.zeit - vorige->zeit);
            vorige = &w;
        }
        return d;
    }
    // A line of the temperature file with a time stamp from the virtual clock.
    void messwertSchreiben(double t) {
        std::ofstream(ordner.pfad / "Temperatur" / "log.txt", std::ios::binary | std::ios::app)
            << "01.01.26 08:00:" << (schleife.jetzt() / 1000) << ";0;" << t << "\r\n";
    }

    SimSchleife schleife;
    SimUhr uhr;
    Meldungsskript meldungen;
    Rufskript ruf{schleife};
    Rufordner ordner;
    Sudlino s;
    std::vector<std::vector<Umschaltung>> wechsel = std::vector<std::vector<Umschaltung>>(4);
    std::vector<Umschaltung> ton;
};

}  // namespace sudlino::test
