#pragma once
// What the board sends: the Messtelegramm over UDP ("T63.5t": "T", four characters of
// temperature, a command letter) and the serial stream ("63.5" CR LF, "#s" CR).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sudlino {

// 't' temperature only, 's' start, 'p' pause, 'e' end.
enum class Fernbefehl : char { Keiner = 't', Start = 's', Pause = 'p', Ende = 'e' };

struct Messtelegramm {
    static constexpr size_t Mindestlaenge = 6;
    // A longer datagram is no message of the board; only its command letter counts.
    static constexpr size_t Hoechstlaenge = 64;

    Fernbefehl befehl = Fernbefehl::Keiner;
    std::string rohtext;            // bytes 1 … 4
    std::optional<double> messwert; // rohtext as a number, nothing when it is none or to be ignored

    bool nurBefehl() const { return messwert && *messwert == 9999.0; }

    // Nothing for a datagram of another form: shorter than 6 bytes, no "T" in front,
    // byte 5 none of "t", "s", "p", "e".
    static std::optional<Messtelegramm> lesen(std::string_view datagramm);
};

// The serial stream, byte by byte. A line ends at CR; LF and the letters t, s, p, e are
// never part of it; "#" switches to command mode, in which s, p, e are commands and
// everything else up to the CR is dropped. The state (a partial line, command mode)
// carries over from one read to the next. A line longer than Hoechstlaenge is garbage:
// its temperature is ignored, and it never grows beyond that.
class Seriellleser {
public:
    static constexpr size_t Hoechstlaenge = 32;

    struct Ereignis {
        enum class Art { Zeile, Befehl } art;
        Fernbefehl befehl = Fernbefehl::Keiner;
        std::string zeile;               // the line as it came
        std::optional<double> messwert;  // the line as a number, nothing when it is none
    };

    // Reads bytes until one event is complete; `verbraucht` says how many were taken.
    std::optional<Ereignis> naechstes(std::string_view bytes, size_t& verbraucht);
    void zuruecksetzen();

private:
    std::string zeile_;
    bool befehlsmodus_ = false;
    bool zuLang_ = false;
};

}  // namespace sudlino
