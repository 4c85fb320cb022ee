#pragma once
// What the two serial relay cards share: their own connection at 9600 baud 8N1, opened
// for a call and closed again, so a card plugged in later is found by the next call.
#include <functional>
#include <string>
#include <string_view>

#include "io/seriell/seriellerport.h"

namespace sudlino {

class Seriellkarte {
public:
    static constexpr int Baudrate = 9600;

    // Every write as it went out, one call per write (tests, the dry run's trace).
    std::function<void(std::string_view bytes)> geschrieben;

protected:
    bool oeffnen(const std::string& port) { return port_.oeffnen(port, Baudrate); }
    bool schreiben(std::string_view bytes) {
        if (!port_.schreiben(bytes)) return false;
        if (geschrieben) geschrieben(bytes);
        return true;
    }
    void schliessen() { port_.schliessen(); }

    SeriellerPort port_;
};

}  // namespace sudlino
