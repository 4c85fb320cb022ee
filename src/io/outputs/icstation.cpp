/*
 * Writes the relay state as one byte to a port that is opened and closed for each output. During a
 * re-initialisation the port stays open and the running initTimer_ marks it as taken: senden()
 * then keeps just the newest state in nachInit_, for initEnde() or initGescheitert() to send.
 */
#include "io/outputs/icstation.h"

#include "io/outputs/usbsummen.h"

namespace sudlino {

ICStation::ICStation(Schleife& schleife) : initTimer_(schleife, "ICStationInit", Initpause) {
    initTimer_.setzeHandler([this] { initEnde(); });
}

void ICStation::senden(const Relaiswerte& w) {
    // The init holds the port; a byte in between would spoil the "P" … "Q".
    if (initTimer_.aktiv()) {
        nachInit_ = w;
        return;
    }
    fehler_ = !oeffnen(w.usbPort);
    if (fehler_) return;
    const char byte = static_cast<char>(tiefesByte(ausSumme(w)));
    fehler_ = !schreiben(std::string_view(&byte, 1));
    schliessen();
}

void ICStation::Neuinitialisieren(const std::string& port) {
    if (initTimer_.aktiv()) return;
    if (!oeffnen(port) || !schreiben("P")) return initGescheitert();
    initTimer_.starten();
}

void ICStation::initEnde() {
    initTimer_.stoppen();  // one shot
    if (!schreiben("Q")) return initGescheitert();
    schliessen();
    fehler_ = false;
    // The timer is already stopped here; otherwise senden() would store the state again instead of
    // writing it.
    if (auto w = std::exchange(nachInit_, std::nullopt)) senden(*w);
}

bool ICStation::abschliessen(int) {
    if (initTimer_.aktiv()) initEnde();
    return !fehler_;
}

void ICStation::initGescheitert() {
    schliessen();
    fehler_ = true;
    initFehler();
    if (auto w = std::exchange(nachInit_, std::nullopt)) senden(*w);
}

}  // namespace sudlino
