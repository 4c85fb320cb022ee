#pragma once
// RelaisAusgabe: turns the four Aktor states into the values the switching hardware
// needs and sends them to every channel in use, in the order LPT, BATCH, WLAN, USB.
// The Arduino channel sends in its own cycle and is not served here.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "core/einstellungswert.h"
#include "base/schleife.h"
#include "base/signal.h"

namespace sudlino {

// Everything a driver needs for one call; every call carries the complete state.
struct Relaiswerte {
    std::array<int, 4> zustand{};        // Aktor states, 0 off
    std::array<int, 4> LPTRelaiswert{};
    std::array<int, 4> USBRelaiswert{};
    int LPTSumme = 0;                    // sum of LPTRelaiswert over the outputs that are on
    int lptAdresse = 0;
    std::optional<Kartentyp> karte;      // none for a type none of the kinds has
    std::string usbPort;
    int deviceIndex = 0;

    bool ein(Ausgang a) const { return zustand[static_cast<size_t>(a)] != 0; }
};

// One switching channel (or one USB card type).
struct Ausgabekanal {
    virtual ~Ausgabekanal() = default;
    virtual void senden(const Relaiswerte& w) = 0;
    // True when the hardware could not be reached by the last senden() (a channel that
    // hears back later: by the last answer); the dispatcher then shows "Err" in Edit51.
    virtual bool fehler() const { return false; }
    // True when the last senden() failed because another process still holds the device
    // open (a USB card that opens only once: a frozen program's).
    virtual bool belegt() const { return false; }
    // True while something sent is still on its way (a script round, a plug's answer).
    virtual bool beschaeftigt() const { return false; }
    // The end of the program, after the last all-off: what is still on its way (the rest
    // of a script round, the plugs' last states) goes out now, waiting at most about
    // `hoechstensMs` for each answer due. False when something was not delivered.
    virtual bool abschliessen(int hoechstensMs) {
        (void)hoechstensMs;
        return true;
    }
};

// A channel whose driver is not present: sends nothing.
struct LeererKanal : Ausgabekanal {
    void senden(const Relaiswerte&) override {}
};

enum class Kanal { LPT, BATCH, WLAN, KMTronic, ICStation, Denkovi, SainSmart, IOWarrior };
inline constexpr int Kanalanzahl = 8;

// The channel of each USB card; a new card kind gets its channel here.
Kanal kanalDerKarte(Kartentyp karte);
// The channel of the working card type; false for a type none of the kinds has.
bool usbKanal(std::optional<Kartentyp> karte, Kanal& k);

// Per-output values from the relay choices.
int LPTRelaiswert(const Einstellungen& einst, Ausgang a);
int USBRelaiswert(const Einstellungen& einst, Ausgang a);

class RelaisAusgabe {
public:
    RelaisAusgabe(Schleife& schleife, const Aktoren& aktoren, const Einstellungen& einst);
    RelaisAusgabe(const RelaisAusgabe&) = delete;
    RelaisAusgabe& operator=(const RelaisAusgabe&) = delete;

    Timer USB_Update_Tmr, Batch_Update_Tmr;

    // The dispatcher: values, the sum told, then every channel in use.
    void ausgeben();
    // The derived values of the current states.
    Relaiswerte werte() const;

    // The end of the program, after the last all-off: every channel delivers what is
    // still on its way (see Ausgabekanal::abschliessen).
    bool abschliessen(int hoechstensMs);
    // After the end: nothing goes out any more, whatever calls the dispatcher still.
    void sperren() { gesperrt_ = true; }
    // While held, every channel is sent all off whatever the states are (the guardian
    // switched everything off for a freeze, and the brewer has not answered yet).
    void zurueckhalten(bool an) { zurueckgehalten_ = an; }
    bool zurueckgehalten() const { return zurueckgehalten_; }
    // Before every send to the channels (the guardian learns the channels first, and
    // what it has to say comes before the send).
    std::function<void()> vorAusgabe = [] {};

    // What the window's port and sum fields show. Every send tells the LPT sum, and the
    // port in use (none: the parallel port and the card give none) with whether a channel
    // failed; a repeat tells only a failure.
    Signal<int> lptSumme;
    Signal<const std::string*, bool> portGemeldet;
    // A card that failed outside a send (its set-up): only "it failed".
    Signal<> kartenfehler;

    // USB_Update_Tmr / Batch_Update_Tmr: repeat the channel's output every 5 s;
    // each stops itself when its channel is no longer in use.
    void USBAktualisieren();
    void BatchAktualisieren();
    // The refresh timers of the channels in use run; with `auchStoppen` the others stop
    // (a save does that, a reading of the settings never stops them).
    void aktualisierungAnpassen(bool auchStoppen);

    // Drivers are installed by their owners; until then a channel sends nothing. A driver
    // that has sent and is replaced (its channel left use, another card type) is first
    // sent all off, so nothing it switched on stays on unwatched; it is kept until that
    // has arrived.
    void setzeKanal(Kanal k, std::unique_ptr<Ausgabekanal> treiber);
    // A channel that hears every output beside the channels in use (the dry run's kettle).
    void mithoeren(Ausgabekanal& k) { mithoerer_.push_back(&k); }
    Ausgabekanal& kanal(Kanal k) { return *kanaele_[static_cast<size_t>(k)]; }

private:
    // Sends to the selected card and gives the port it shows (none for the IO-Warrior);
    // `fehler` is set when it failed or the card type is none of the five.
    std::optional<std::string> usbSenden(const Relaiswerte& w, bool& fehler);

    const Aktoren& aktoren_;
    const Einstellungen& einst_;
    void gesendet(Kanal k) { benutzt_[static_cast<size_t>(k)] = true; }

    std::array<std::unique_ptr<Ausgabekanal>, Kanalanzahl> kanaele_;
    std::array<bool, Kanalanzahl> benutzt_{};
    std::vector<std::unique_ptr<Ausgabekanal>> ausserDienst_;  // all off still on its way
    std::vector<Ausgabekanal*> mithoerer_;
    // The per-output values of the relay choices, as the settings give them.
    struct Relaisbelegung {
        std::array<int, 4> lpt{}, usb{};
    };
    Einstellungswert<Relaisbelegung> belegung_;
    bool gesperrt_ = false;
    bool zurueckgehalten_ = false;
};

}  // namespace sudlino
