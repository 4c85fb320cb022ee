/*
 * Takes apart what the board sends: a UDP datagram in one step by fixed positions, the serial
 * stream by a small state machine that hands out at most one event per call, so its caller goes on
 * with the bytes not yet taken.
 */
#include "io/arduino/messtelegramm.h"

#include "base/zahltext.h"

namespace sudlino {

namespace {

bool istBefehlsbuchstabe(char c) { return c == 't' || c == 's' || c == 'p' || c == 'e'; }

}  // namespace

std::optional<Messtelegramm> Messtelegramm::lesen(std::string_view d) {
    if (d.size() < Mindestlaenge || d[0] != 'T' || !istBefehlsbuchstabe(d[5])) return std::nullopt;
    Messtelegramm m;
    m.befehl = static_cast<Fernbefehl>(d[5]);
    m.rohtext = std::string(d.substr(1, 4));
    if (d.size() <= Hoechstlaenge) m.messwert = alsZahl(m.rohtext);
    return m;
}

std::optional<Seriellleser::Ereignis> Seriellleser::naechstes(std::string_view bytes, size_t& verbraucht) {
    verbraucht = 0;
    while (verbraucht < bytes.size()) {
        const char b = bytes[verbraucht++];
        switch (b) {
            case '\r': {
                // The move leaves zeile_ unspecified, so zuruecksetzen must clear it before the
                // next byte. A command line ends here too: "#s" CR gives a Start event, then a
                // Zeile event with empty text.
                Ereignis e{Ereignis::Art::Zeile, Fernbefehl::Keiner, std::move(zeile_), std::nullopt};
                if (!zuLang_) e.messwert = alsZahl(e.zeile);
                zuruecksetzen();
                return e;
            }
            case '\n':
            case 't': break;
            case 's':
            case 'p':
            case 'e':
                // The command mode stays on after this return, so "#sp" gives Start and, on the
                // next call, Pause.
                if (befehlsmodus_) return Ereignis{Ereignis::Art::Befehl, static_cast<Fernbefehl>(b), {}, {}};
                break;
            case '#': befehlsmodus_ = true; break;
            default:
                if (befehlsmodus_) break;
                if (zeile_.size() < Hoechstlaenge)
                    zeile_.push_back(b);
                else
                    zuLang_ = true;
        }
    }
    return std::nullopt;
}

void Seriellleser::zuruecksetzen() {
    zeile_.clear();
    befehlsmodus_ = false;
    zuLang_ = false;
}

}  // namespace sudlino
