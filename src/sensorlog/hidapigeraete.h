#pragma once
// Hidgeraete over hidapi (hidraw): a reader thread per open device waits for input
// reports and hands each one to the loop's thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/schleife.h"
#include "sensorlog/hidgeraete.h"

namespace sudlino {

// The few hidapi calls made, behind one seam so that a test can stand in for a device.
class Hidapi {
public:
    virtual ~Hidapi() = default;
    virtual std::vector<Geraeteeintrag> aufzaehlen() = 0;
    // An open device, or nullptr with the reason in `fehler`.
    virtual void* oeffnen(const std::string& pfad, std::string* fehler) = 0;
    // As hid_read_timeout: bytes read, 0 when nothing came within the wait, -1 on error.
    virtual int lesen(void* geraet, uint8_t* puffer, size_t laenge, int wartezeitMs) = 0;
    virtual void schliessen(void* geraet) = 0;
};

std::unique_ptr<Hidapi> echteHidapi();

// hidapi's wide strings (UTF-32 here) as UTF-8; what is no character becomes U+FFFD.
std::string breitNachUtf8(const wchar_t* text);

class HidapiGeraete : public Hidgeraete {
public:
    explicit HidapiGeraete(Schleife& schleife, std::unique_ptr<Hidapi> api = echteHidapi());
    ~HidapiGeraete() override;
    HidapiGeraete(const HidapiGeraete&) = delete;
    HidapiGeraete& operator=(const HidapiGeraete&) = delete;

    std::vector<Geraeteeintrag> suchen() override;
    bool oeffnen(const Geraeteeintrag& e, std::string* fehler = nullptr) override;
    void schliessen() override;
    void setzeHandler(Hidhandler h) override;

    // How long one read waits; bounds how long closing waits for the reader.
    static constexpr int Lesewartezeit = 100;

private:
    // What the deferred calls look at on the loop's thread; gone with this object.
    struct Zustand {
        Hidhandler handler;
        uint64_t oeffnung = 0;  // counts the openings: reports of an earlier one are dropped
    };
    void lesen(void* geraet, uint64_t oeffnung, const std::weak_ptr<Zustand>& zustand);

    Schleife& schleife_;
    std::unique_ptr<Hidapi> api_;
    std::shared_ptr<Zustand> zustand_ = std::make_shared<Zustand>();
    void* geraet_ = nullptr;
    std::atomic<bool> halt_{false};
    std::thread leser_;
};

}  // namespace sudlino
