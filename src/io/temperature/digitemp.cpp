/*
 * Starts, restarts and ends the three sensor scripts, and polls one sensor by running a batch file
 * on each step of DigitempTimer. The constructor ties buttons, the up-down control and changed
 * settings to the methods. Abfrage reads port, sensor and version afresh for each poll, and stops
 * the timer itself once DigiTemp is no longer the source. The process ids in sensorbatch_ and
 * abfrage_ let a later start, a later poll and Beenden find what was started before.
 */
#include "io/temperature/digitemp.h"

#include <algorithm>

#include "base/zahltext.h"
#include "io/temperature/temperatureingang.h"

namespace sudlino {

namespace {
constexpr int autostartZeile(int n) { return EZ::AutostartDigitemps[static_cast<size_t>(n - 1)]; }
}  // namespace

// "COM3" gives "3" and "/dev/ttyUSB0" stays whole, while "COM0", "COM257" and "com3" give nothing.
// Abfrage treats nothing as a failed poll.
std::optional<std::string> digitempPortargument(std::string_view port) {
    if (port.starts_with("/")) return std::string(port);
    if (!port.starts_with("COM")) return std::nullopt;
    const auto n = alsGanzzahl(port.substr(3));
    if (!n || *n < 1 || *n > 256) return std::nullopt;
    return ganzzahlText(*n);
}

int digitempSensor(const Einstellungen& einst) { return std::max(0, einst.auswahlIndex(EZ::DigitempSensor)); }

DigitempEinstellungen digitempEinstellungen(const Einstellungen& einst) {
    DigitempEinstellungen d;
    d.port = einst.wert(EZ::DigitempPort);
    // An unknown entry leaves takt empty, and TaktAnwenden then keeps the interval the timer
    // already has.
    if (const auto t = einst.auswahl<Digitemptakt>(EZ::DigitempTakt)) d.takt = static_cast<uint32_t>(dauerMs(*t));
    else d.takt = std::nullopt;
    d.sensor = digitempSensor(einst);
    d.alteVersion = einst.flag(EZ::AlteDigitemp);
    for (size_t i = 0; i < 3; ++i) d.autostart[i] = einst.flag(EZ::AutostartDigitemps[i]);
    return d;
}

Digitemp::Digitemp(Schleife& schleife, const Installation& inst, Prozessstarter& starter, Meldungen& meldungen,
                   Einstellungen& einst, Steuerbefehle& befehle)
    : DigitempTimer(schleife, "DigitempTimer", 5000),
      schleife_(schleife),
      inst_(inst),
      starter_(starter),
      meldungen_(meldungen),
      einst_(einst),
      einstellungen_(einst, digitempEinstellungen) {
    DigitempTimer.setzeHandler([this] { Abfrage(); });
    const Steuer knoepfe[] = {Steuer::Button26, Steuer::Button27, Steuer::Button28};
    for (int n = 1; n <= 3; ++n) {
        // n is captured by value, so each handler keeps its own script number after the loop has
        // moved on.
        befehle.beiKlick(knoepfe[n - 1], [this, n] { SensorbatchStarten(n); });
        einst.beiAnlass(autostartZeile(n), {Anlass::Aenderung}, [this, n] { AutostartGeklickt(n); });
    }
    befehle.beiPosition(Steuer::UpDown1, [this](int p) { UpDownGeklickt(p); });
    einst.beiAnlass(EZ::DigitempTakt, {Anlass::Aenderung, Anlass::Gelesen}, [this] { TaktAnwenden(); });
    einst.beiAnlass(EZ::DigitempPort, {Anlass::Aenderung}, [this] { PortGeaendert(); });
    einst.beiAnlass(EZ::DigitempSensor, {Anlass::Aenderung}, [this] { SensorGeaendert(); });
    // The source (line 77) is read before the sensor: its label follows the sensor read.
    einst.beiAnlass(EZ::DigitempSensor, {Anlass::Lesen}, [this] {
        if (quelleDigitemp()) sensorGewaehlt(einstellungen_().sensor);
    });
}

void Digitemp::AbfrageGleich() {
    schleife_.spaeter([this] {
        // The source is tested again here because it may have changed between the request and the
        // deferred call.
        if (quelleDigitemp()) Abfrage();
    });
}

bool Digitemp::quelleDigitemp() const {
    return einst_.auswahl<Temperaturmessung>(EZ::Temperaturmessung) == Temperaturmessung::Digitemp;
}

void Digitemp::SensorbatchStarten(int n) {
    if (n < 1 || n > 3) return;
    auto& vorher = sensorbatch_[static_cast<size_t>(n - 1)];
    // The old process has to be ended before the assignment below replaces its id, the only handle
    // on it.
    if (vorher) starter_.beenden(*vorher);
    Startoptionen o;
    o.ordner = inst_.pfad("Digitemp");
    o.gruppeBehalten = true;
    vorher = starter_.starten(Sensorbatches[static_cast<size_t>(n - 1)], o);
    // Set even when the start failed, so SensorbatchNeustart tries the same script again.
    letzterSensorbatch_ = n;
    if (!vorher) meldungen_.hinweis(Fehlertext);
}

void Digitemp::Autostart() {
    const auto d = einstellungen_();
    for (int n = 1; n <= 3; ++n)
        if (d.autostart[static_cast<size_t>(n - 1)]) SensorbatchStarten(n);
}

void Digitemp::SensorbatchNeustart() {
    if (letzterSensorbatch_ != 0) SensorbatchStarten(letzterSensorbatch_);
}

void Digitemp::Abfrage() {
    if (!quelleDigitemp()) {
        DigitempTimer.stoppen();
        return;
    }
    const auto d = einstellungen_();
    // The timer keeps running with no sensor chosen, so a sensor picked later is polled at the
    // next step.
    if (d.sensor == 0) return;
    // A poll that hangs (an adapter that does not answer) is not joined by another.
    if (abfrage_ && starter_.laeuft(*abfrage_)) return;
    const auto port = digitempPortargument(d.port);
    if (!port) return abfrageGescheitert();
    const std::string ordner = d.alteVersion ? "digitemp17" : "digitemp";
    Startoptionen o;
    // The list counts sensors from 1, the argument from 0: "COM3" with "Sensor 2" yields "3" and
    // "1".
    o.argumente = {*port, ganzzahlText(d.sensor - 1)};
    o.ordner = inst_.pfad(ordner);
    abfrage_ = starter_.starten(ordner + "\\digitemp_one.bat", o);
    if (!abfrage_) abfrageGescheitert();
}

void Digitemp::abfrageGescheitert() {
    // Stopping the timer keeps a lasting fault from raising the message at each interval.
    // PortGeaendert or Neustart sets it going again.
    DigitempTimer.stoppen();
    // The toolkit's plain message box: unscaled, beside the window.
    Meldung m;
    m.form = Meldung::Form::Hinweis;
    m.text = Fehlertext;
    m.art = Dialogart::Information;
    m.beschriftungen = {"OK"};
    const Fensterlage f = meldungen_.fenster();
    m.platz = {f.links + 50, f.oben + 50, 1.0};
    meldungen_.dialoge().zeige(m);
}

void Digitemp::TaktAnwenden() {
    if (const auto t = einstellungen_().takt) DigitempTimer.setzeIntervall(*t);
}

// Starts without looking at the source; if that is not DigiTemp, the first Abfrage stops the timer
// again.
void Digitemp::PortGeaendert() { DigitempTimer.starten(); }

void Digitemp::SensorGeaendert() { sensorGewaehlt(einstellungen_().sensor); }

void Digitemp::UpDownGeklickt(int position) {
    // Limits the position to the list's entries: -1 becomes 0 and 12 becomes 9.
    const int sensor = position < 0 ? 0 : position > 9 ? 9 : position;
    // Entry `sensor` of ComboBox76: "ungenutzt", "Sensor 1" … "Sensor 9".
    einst_.setzeAuswahlIndex(EZ::DigitempSensor, sensor);
    sensorGewaehlt(sensor);
}

void Digitemp::AutostartGeklickt(int n) {
    // Switching a box off changes no other box; switching on box 2 clears 1 and 3.
    if (n < 1 || n > 3 || !einst_.flag(autostartZeile(n))) return;
    for (int k = 1; k <= 3; ++k)
        if (k != n) einst_.setzeFlag(autostartZeile(k), false);
}

void Digitemp::Beenden() {
    for (auto& p : sensorbatch_)
        if (p) starter_.beenden(*p);
    if (abfrage_) starter_.beenden(*abfrage_);
}

}  // namespace sudlino
