#pragma once
// ICStation USB relay module: a virtual serial port; one byte, the off-sum (a relay's bit
// is set while its output is off). After power-up or a change of the card type it wants
// "P", half a second, then "Q"; the half second is a timed step on the loop, and a
// state sent meanwhile goes out right after the "Q".
#include <functional>
#include <optional>
#include <utility>
#include <string>

#include "base/schleife.h"
#include "io/outputs/relaisausgabe.h"
#include "io/outputs/seriellkarte.h"

namespace sudlino {

class ICStation : public Ausgabekanal, public Seriellkarte {
public:
    static constexpr int Initpause = 500;

    explicit ICStation(Schleife& schleife);

    void senden(const Relaiswerte& w) override;
    bool fehler() const override { return fehler_; }
    bool beschaeftigt() const override { return initTimer_.aktiv(); }
    // A re-initialisation still running ends now, with the state that waits for it.
    bool abschliessen(int hoechstensMs) override;

    // Button21, and the change of the card type to "ICStation". A request while one
    // runs is the same request and is dropped.
    void Neuinitialisieren(const std::string& port);
    // The re-initialisation runs outside the dispatcher: its failure is told here
    // (the owner shows "Err" in Edit51).
    std::function<void()> initFehler = [] {};

    Timer& initTimer() { return initTimer_; }

private:
    void initEnde();
    void initGescheitert();

    Timer initTimer_;
    bool fehler_ = false;
    std::optional<Relaiswerte> nachInit_;
};

}  // namespace sudlino
