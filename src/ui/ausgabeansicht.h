#pragma once
// What the process page shows of the output dispatcher: the port in use (Edit51) and the
// parallel port's sum (Edit52).
#include <string>

#include "base/anzeige.h"
#include "io/outputs/relaisausgabe.h"

namespace sudlino {

class Ausgabeansicht {
public:
    Ausgabeansicht(RelaisAusgabe& ausgabe, Anzeige& anzeige);
    Ausgabeansicht(const Ausgabeansicht&) = delete;
    Ausgabeansicht& operator=(const Ausgabeansicht&) = delete;

private:
    // "Err" after a failure, else the port in use; an "Err" of ours without a port to show
    // gives back what the field held before.
    void portfeld(const std::string* port, bool fehler);

    Anzeige& anzeige_;
    bool errGezeigt_ = false;
    std::string vorErr_;
};

}  // namespace sudlino
