// A datagram from the board, through the link as the listener hands it over: the
// telegram parser, the commands, the plausibility test and the protocol.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/simschleife.h"
#include "base/zahltext.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozessbefehle.h"
#include "core/rastplan.h"
#include "io/arduino/arduinoanbindung.h"

namespace {

using namespace sudlino;

constexpr uint32_t Absender = 0x7F000001;  // 127.0.0.1, the board

struct Umgebung {
    SimSchleife schleife;
    SimUhr uhr{schleife};
    Einstellungen einst;
    Aktoren aktoren;
    Brauprozess bp;
    Messwerte mw;
    Rastplan plan;
    // The board's keys move the state as the process would.
    struct Prozess final : Prozessbefehle {
        Brauprozess& bp;
        explicit Prozess(Brauprozess& b) : bp(b) {}
        void Start() override { bp.zustand = Zustand::Laeuft; }
        void Pause() override { bp.zustand = Zustand::Pausiert; }
        void Stop() override { bp.zustand = Zustand::Beendet; }
    } prozess{bp};
    Arduinoanbindung a{schleife, uhr, einst, aktoren, bp, mw, plan};
    Umgebung() {
        a.setzeBefehle(prozess);
        einst.setzeWert(EZ::Temperaturmessung, "ARDUINO");
        einst.setzeWert(EZ::ArduinoIP, "127.0.0.1");
        a.AdresseAnwenden();
        // The protocol full, as after days of running: a line more is then a line less,
        // and libFuzzer's leak check does not take each new line for a leak.
        Datagramm d{"T20.0t", 6, Absender};
        for (size_t i = 0; i < Arduinoprotokoll::Hoechstzeilen; ++i) a.UDPEmpfang(d);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    static Umgebung u;
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
    (void)Messtelegramm::lesen(bytes);
    Datagramm d;
    d.laenge = groesse;
    d.bytes = std::string(bytes.substr(0, Datagramm::Gekuerzt));
    d.absender = Absender;
    const std::string vorher = u.a.ArduinoTemperatur();
    u.a.UDPEmpfang(d);
    // Only a plausible number ever becomes the temperature the kettle is regulated by.
    if (u.a.ArduinoTemperatur() != vorher) {
        const auto t = alsZahl(u.a.ArduinoTemperatur());
        if (!t || *t < 0 || *t >= 110) __builtin_trap();
    }
    return 0;
}
