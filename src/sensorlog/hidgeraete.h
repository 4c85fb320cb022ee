#pragma once
// The HID library as Sensorlog uses it: scan, open one device, close it, and a handler
// for what the open device sends. Implementations call the handler on the loop's
// thread only, whatever thread reads the device.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sensorlog/geraeteliste.h"

namespace sudlino {

struct Hidhandler {
    std::function<void(const std::vector<uint8_t>&)> bericht;  // one input report
    std::function<void()> getrennt;                            // the open device is gone
};

class Hidgeraete {
public:
    virtual ~Hidgeraete() = default;
    // Every HID device present, without filter.
    virtual std::vector<Geraeteeintrag> suchen() = 0;
    // Opens one device (closing any other first); from then on its reports reach the
    // handler. `fehler` tells why it could not be opened.
    virtual bool oeffnen(const Geraeteeintrag& e, std::string* fehler = nullptr) = 0;
    // Nothing of the closed device reaches the handler afterwards.
    virtual void schliessen() = 0;
    virtual void setzeHandler(Hidhandler h) = 0;
};

}  // namespace sudlino
