// The board's serial stream in reads of any size: lines, "#" commands, garbage without
// a line end. The first byte of each piece gives the size of the read that follows.
// The emulator's reader of the program's telegrams gets the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/arduino/messtelegramm.h"
#include "io/arduino/statustelegramm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    Seriellleser leser;
    Statusleser status;
    std::string_view rest(reinterpret_cast<const char*>(daten), groesse);
    while (!rest.empty()) {
        const size_t n = std::min<size_t>(static_cast<uint8_t>(rest[0]), rest.size() - 1);
        const std::string_view stueck = rest.substr(1, n);
        rest.remove_prefix(n + 1);
        size_t pos = 0;
        while (pos < stueck.size()) {
            size_t verbraucht = 0;
            const auto e = leser.naechstes(stueck.substr(pos), verbraucht);
            if (verbraucht == 0 || pos + verbraucht > stueck.size()) __builtin_trap();
            pos += verbraucht;
            if (!e) break;
            if (e->zeile.size() > Seriellleser::Hoechstlaenge) __builtin_trap();
            if (e->art == Seriellleser::Ereignis::Art::Befehl && e->befehl != Fernbefehl::Start &&
                e->befehl != Fernbefehl::Pause && e->befehl != Fernbefehl::Ende)
                __builtin_trap();
        }
        status.hinzufuegen(stueck);
        while (status.naechstes()) {
        }
    }
    return 0;
}
