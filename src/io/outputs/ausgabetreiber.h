#pragma once
// The drivers of the switching channels: made for the channels the settings use (USB with
// the card type of line 12, LPT, WLAN, BATCH), installed into the dispatcher and made anew
// whenever one of those lines changes; a driver whose channel leaves use gets all off from
// the dispatcher first. Devices are reached only once the program allows it (the program
// itself, a dry run with real devices); until then every channel sends nothing. Beside
// them: the card type change, the card re-initialisation (Button21) and the IO-Warrior's
// close at the end, the check of the plugs' auto-off time.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/installation.h"
#include "base/meldungen.h"
#include "base/programmstarter.h"
#include "base/schleife.h"
#include "base/steuerbefehle.h"
#include "core/einstellungen.h"
#include "io/outputs/ftdikarte.h"
#include "io/outputs/lptausgabe.h"
#include "io/outputs/relaisausgabe.h"
#include "io/outputs/wlanausgabe.h"

namespace sudlino {

class ICStation;
class IOWarrior;

// Where the drivers meet the system; the tests put their fakes here.
struct Treiberbausatz {
    std::function<std::unique_ptr<Ftdi>()> ftdi = libftdi;
    std::function<std::unique_ptr<Parallelport>()> parallelport = systemParallelport;
    std::vector<std::string> iowkit = {"libiowkit.so", "libiowkit.so.1"};
    long steckdosenZeitlimit = WLANAusgabe::Zeitlimit;
};

class Ausgabetreiber {
public:
    // Registers Button21 and the reactions of lines 2 … 5 and 12.
    Ausgabetreiber(Schleife& schleife, Einstellungen& einst, RelaisAusgabe& ausgabe, Meldungen& meldungen, const Installation& inst, Prozessstarter& starter, Steuerbefehle& befehle);
    Ausgabetreiber(const Ausgabetreiber&) = delete;
    Ausgabetreiber& operator=(const Ausgabetreiber&) = delete;

    // From now on the channels in use reach their devices (before the settings are read).
    void geraeteFreigeben(Treiberbausatz bausatz = {});
    bool geraeteFrei() const { return frei_; }

    // Every channel in use has its driver, every other one none.
    void einrichten();
    // ComboBox2, and the reading of line 12: the relay choices back to "1" … "4", and for
    // a card with a re-initialisation of its own that (after a reading only once the rest
    // of the settings, its port among them, has been read).
    void KartentypGewechselt(bool gelesen);
    // Button21: "P", half a second on the loop, "Q".
    void Neuinitialisieren();
    // The end of the program: the IO-Warrior device closed, its kit unloaded.
    void IOWarriorSchliessen();
    // The reading of line 130 and leaving its field: the auto-off time of the smart plugs
    // is a whole number of 5 … 600 seconds, else "30" with "Unerlaubte Eingabe!".
    void SelbstabschaltungPruefen();
    // Seconds of the plugs' auto-off, as last accepted (line 130).
    int selbstabschaltung() const { return selbstabschaltung_; }

    // A reason of the red label (per plug) and its text; an empty text takes it back.
    std::function<void(const std::string& grund, const std::string& text)> steckdosenwarnung =
        [](const std::string&, const std::string&) {};

    ICStation* icstation() const { return icstation_; }
    IOWarrior* iowarrior() const { return iowarrior_; }

private:
    std::unique_ptr<Ausgabekanal> machen(Kanal k);
    bool gewuenscht(Kanal k) const;

    Schleife& schleife_;
    Einstellungen& einst_;
    RelaisAusgabe& ausgabe_;
    Meldungen& meldungen_;
    const Installation& inst_;
    Prozessstarter& starter_;
    Treiberbausatz bausatz_;
    bool frei_ = false;
    int selbstabschaltung_ = 30;
    std::array<bool, Kanalanzahl> eingerichtet_{};
    ICStation* icstation_ = nullptr;  // the installed drivers the module talks to itself
    IOWarrior* iowarrior_ = nullptr;
    WLANAusgabe* wlan_ = nullptr;
};

}  // namespace sudlino
