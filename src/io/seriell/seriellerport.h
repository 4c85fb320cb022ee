#pragma once
// A serial port on this platform: "COMn" is /dev/ttyS<n-1>, a name that starts with "/"
// is used as it stands. Opened raw, 8N1, without modem control and non-blocking, so
// neither a write to a card that is gone nor a read of a silent board holds the loop.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

class SeriellerPort {
public:
    SeriellerPort() = default;
    ~SeriellerPort() { schliessen(); }
    SeriellerPort(const SeriellerPort&) = delete;
    SeriellerPort& operator=(const SeriellerPort&) = delete;

    // The device a port name stands for; empty for a name that is neither.
    static std::string geraetepfad(std::string_view name);
    // The serial devices present (/dev/ttyUSB*, /dev/ttyACM*, /dev/serial/by-id/*), sorted.
    static std::vector<std::string> vorhandene();

    // Opens `name` at `baud` (9600, 19200, 115200 …), 8N1. Only a character device is
    // opened: a folder, a FIFO or a plain file is refused. False with the reason.
    bool oeffnen(std::string_view name, int baud, std::string* fehler = nullptr);
    // After a failed oeffnen(): the device opened but refused the line settings.
    bool konfigurationFehlgeschlagen() const { return konfigFehler_; }
    void schliessen();
    bool offen() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }

    // Writes all bytes, waiting at most `zeitMs` for a full output buffer. False (and the
    // port closed) when the device is gone or does not take the bytes in time.
    bool schreiben(std::string_view bytes, int zeitMs = 100, std::string* fehler = nullptr);
    // What is waiting, at most `max` bytes, without waiting. False (and the port closed)
    // when the device is gone; true with nothing read when nothing waits.
    bool lesen(std::string& ziel, size_t max = 4096, std::string* fehler = nullptr);

private:
    void fehlerSchliessen(std::string* fehler, const std::string& was);

    int fd_ = -1;
    std::string name_;
    bool konfigFehler_ = false;
};

}  // namespace sudlino
