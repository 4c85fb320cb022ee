#pragma once
// The board keeps the outputs of the last telegram it got: switched off without the
// program (its guardian), it gets a telegram with every output off and the process ended,
// over the link the settings choose, as the program sends it at its own end.
#include <string>

#include "io/arduino/arduinoeinstellungen.h"
#include "io/outputs/relaisausgabe.h"

namespace sudlino {

class ArduinoAus : public Ausgabekanal {
public:
    explicit ArduinoAus(Arduinoeinstellungen e) : e_(std::move(e)) {}
    // The telegram over UDP to the board's address, or over its serial port (opened for
    // this, at the board's rate); "Err" when it did not go out.
    void senden(const Relaiswerte& w) override;
    bool fehler() const override { return fehler_; }
    // "Arduino (UDP)" or "Arduino (USB)".
    std::string name() const;

    static std::string telegramm(const Arduinoeinstellungen& e);

private:
    Arduinoeinstellungen e_;
    bool fehler_ = false;
};

}  // namespace sudlino
