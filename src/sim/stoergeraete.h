#pragma once
// The devices of a fault brew beside the kettle, played in virtual time at the lowest
// level the dispatcher reaches: a USB relay card (KMTronic) that can be unplugged or whose
// relays ignore "off", smart plugs that ignore "off", report "on" while off or never
// answer, switch scripts that hang (the program's own script driver on a starter whose
// processes may never end), and the Arduino board as the temperature source over UDP,
// flooding or beside a stranger's datagrams. Each fault has its invariant on what the
// brewer must see:
//  - a card or plug that did not take the state sent shows "Err" in Edit51 within
//    Frist, and "Err" goes within Frist after every device took its state again;
//  - an output's last switch script started is the one of its current state within
//    Frist, however long an earlier one hangs;
//  - a stranger's datagram changes neither the process nor the temperature taken;
//  - after a flood of the board's telegrams the temperature taken is the one they carry.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/programmstarter.h"
#include "base/simschleife.h"
#include "io/outputs/relaisausgabe.h"
#include "ui/sudlino.h"

namespace sudlino {

// What a brew switches through beside the kettle model.
struct Geraetewahl {
    bool karte = false;       // a KMTronic USB relay card
    bool steckdosen = false;  // smart plugs that answer with their state
    bool skripte = false;     // switch scripts
    bool arduino = false;     // the board, over UDP, as the temperature source
};

// The faults of the devices in force now.
struct Geraetestoerungen {
    bool karteAbgezogen = false, relaisIgnoriertAus = false;
    bool steckdoseIgnoriertAus = false, steckdoseMeldetEin = false, steckdoseStumm = false;
    bool skriptHaengt = false;
    bool arduinoFlut = false, fremdeDatagramme = false;
};

class Stoergeraete {
public:
    static constexpr uint64_t Frist = 2500;  // ms
    static constexpr const char* Board = "192.168.178.23";
    static constexpr const char* Fremder = "192.168.178.99";

    Stoergeraete(Sudlino& s, SimSchleife& schleife, const Geraetewahl& wahl);
    Stoergeraete(const Stoergeraete&) = delete;
    Stoergeraete& operator=(const Stoergeraete&) = delete;

    void stoerungen(const Geraetestoerungen& g);
    // The board's telegrams of this second, carrying the kettle's sensor text.
    void sekunde(int64_t sek, const std::string& messwert);
    // After every event: the first violation, if any.
    std::optional<std::string> pruefen();

private:
    struct Karte : Ausgabekanal {
        const Geraetestoerungen* g = nullptr;
        std::array<bool, 4> relais{};
        bool fehlgeschlagen = false;
        void senden(const Relaiswerte& w) override;
        bool fehler() const override { return fehlgeschlagen; }
    };
    struct Steckdosen : Ausgabekanal {
        const Geraetestoerungen* g = nullptr;
        const Einstellungen* einst = nullptr;
        std::array<bool, 4> an{};  // what the plugs switched
        bool fehlgeschlagen = false;
        void senden(const Relaiswerte& w) override;
        bool fehler() const override { return fehlgeschlagen; }
    };
    struct Starter : Prozessstarter {
        const SimSchleife* schleife = nullptr;
        bool haengen = false;  // what starts now does not end
        struct Prozess {
            std::string name;
            bool laeuft;
        };
        std::map<pid_t, Prozess> prozesse;
        std::map<std::string, uint64_t> gestartet;  // file → when last started
        pid_t naechste = 1000;
        std::optional<pid_t> starten(std::string_view name, const Startoptionen& = {}, std::string* = nullptr) override;
        bool laeuft(pid_t pid) override;
        bool beenden(pid_t pid, int = SIGTERM) override;
        void gruppenBeenden(int = SIGTERM) override;
    };
    struct Hoerer : Ausgabekanal {
        Relaiswerte letzte;
        void senden(const Relaiswerte& w) override { letzte = w; }
    };

    void datagramm(const std::string& absender, const std::string& bytes);
    std::optional<std::string> errPruefen(uint64_t t);
    std::optional<std::string> skriptePruefen(uint64_t t);

    Trockenlaufsicht& s_;
    SimSchleife& schleife_;
    Geraetewahl wahl_;
    Geraetestoerungen g_;
    Karte* karte_ = nullptr;
    Steckdosen* steckdosen_ = nullptr;
    Starter starter_;
    Hoerer hoerer_;
    std::optional<uint64_t> fehlerSeit_, richtigSeit_;
    std::array<std::optional<bool>, 4> zustand_{};
    std::array<uint64_t, 4> zustandSeit_{};
    std::optional<std::string> verletzung_;
    uint64_t fremde_ = 0;
};

}  // namespace sudlino
