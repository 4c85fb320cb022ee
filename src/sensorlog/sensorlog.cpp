/*
 * Collects the sensor's reports and, at each tick of Timer1, appends the chosen sensor's latest
 * value to the log file. Reports only update werte_ and gemessen_, so the pace of the log does not
 * depend on that of the device. When the device goes, getrennt_ stops the writing and Suchtimer
 * looks for it until it is open again. hochfahren() has to follow construction, since it loads the
 * settings, resets the log file and sets the device handlers.
 */
#include "sensorlog/sensorlog.h"

#include "sensorlog/geraeteliste.h"
#include "sensorlog/sensorlogeinstellungen.h"

namespace sudlino {

namespace fs = std::filesystem;

Sensorlog::Sensorlog(Schleife& schleife, const Uhr& uhr, Hidgeraete& geraete, fs::path ordner)
    : Timer1(schleife, "Timer1", Schreibtakt, true),
      AppMover(schleife, "AppMover", Verschiebezeit, true),
      Suchtimer(schleife, "Suchtimer", Suchtakt, false),
      uhr_(uhr),
      geraete_(geraete),
      ordner_(std::move(ordner)),
      protokolldatei_(standarddatei().string()) {
    Timer1.setzeHandler([this] { schreiben(); });
    AppMover.setzeHandler([this] {
        // Stopping at the first tick makes this a single move, so the window can be placed
        // elsewhere afterwards.
        AppMover.stoppen();
        if (fensterVerschieben) fensterVerschieben(Fensterlinks, Fensteroben);
    });
    Suchtimer.setzeHandler([this] { wiederSuchen(); });
    // Only for display: schreiben() goes by gemessen_ and not by this text.
    werte_.fill("0.0");
}

// The handlers capture this object, while geraete_ is only referenced and may live on.
Sensorlog::~Sensorlog() { geraete_.setzeHandler({}); }

void Sensorlog::hochfahren() {
    const auto e = leseSensorlogEinstellungen(einstellungsdatei(), {protokolldatei_, sensorwahl_});
    protokolldatei_ = e.protokolldatei;
    sensorwahl_ = e.sensorwahl;
    // Comes after the settings are read, so that the configured file is reset and not the default
    // one.
    dateiergebnis(protokolldateiZuruecksetzen(protokolldatei_));
    geraete_.setzeHandler({[this](const std::vector<uint8_t>& b) { berichtEmpfangen(b); },
                           [this] { geraetGetrennt(); }});
    suchen();
}

void Sensorlog::suchen() {
    if (offen_) {
        geraete_.schliessen();
        offen_ = false;
    }
    const auto liste = geraete_.suchen();
    if (liste.empty()) {
        zeile("Keine Geräte gefunden");
    } else {
        zeile(std::to_string(liste.size()) + " Gerät(e) gefunden");
        for (size_t i = 0; i < liste.size(); ++i)
            for (auto& z : geraetebeschreibung(i, liste[i])) zeile(std::move(z));
    }
    sensorOeffnen(liste, true);
}

// Returns false both when no sensor is listed and when it will not open; melden silences only the
// notice about the latter. The number in the notice is the index in the scan list.
bool Sensorlog::sensorOeffnen(const std::vector<Geraeteeintrag>& liste, bool melden) {
    const auto i = letzterSensor(liste);
    if (!i) return false;
    std::string fehler;
    if (!geraete_.oeffnen(liste[*i], &fehler)) {
        if (melden)
            zeile("Gerät " + std::to_string(*i) + " (" + std::string(Sensorprodukt) + ") lässt sich nicht öffnen: " +
                  fehler + " – fehlt die udev-Regel für Sensorlog?");
        return false;
    }
    offen_ = true;
    for (auto& z : geraetebeschreibung(*i, liste[*i])) zeile(std::move(z));
    return true;
}

// Quietly, every two seconds: one line when it is back (a device that will not open is
// told once).
void Sensorlog::wiederSuchen() {
    // suchen() may have opened the device in the meantime; then the search just ends.
    if (offen_) return Suchtimer.stoppen();
    const auto liste = geraete_.suchen();
    if (!sensorOeffnen(liste, !oeffnenGemeldet_)) {
        // Set only when a sensor was listed but would not open. A missing one leaves it unset, so
        // the first failure after plugging in is still told.
        oeffnenGemeldet_ = oeffnenGemeldet_ || letzterSensor(liste).has_value();
        return;
    }
    Suchtimer.stoppen();
    getrennt_ = false;
    oeffnenGemeldet_ = false;
    // Only a report of the device now open counts; until then nothing is written.
    gemessen_.fill(false);
    zeile("Sensor wieder verbunden – Messwerte werden wieder in die Log-Datei geschrieben, sobald er sendet.");
}

void Sensorlog::berichtEmpfangen(std::span<const uint8_t> bytes) {
    const auto b = leseSensorbericht(bytes);
    if (!b) {
        zeile("Unvollständiger Bericht (" + std::to_string(bytes.size()) + " Byte) verworfen");
        return;
    }
    zeile(b->zeile());
    // Other sensor numbers are listed in the output but stop here, as they would index outside the
    // arrays.
    if (!b->hatFeld()) return;
    // For sensor 2 with bytes 4 and 5 of 0x77 and 0x02, 119 + 512 = 631 tenths puts "63.1" into
    // werte_[1].
    werte_[static_cast<size_t>(b->sensor - 1)] = b->wert();
    gemessen_[static_cast<size_t>(b->sensor - 1)] = true;
}

void Sensorlog::geraetGetrennt() {
    if (!offen_) return;
    geraete_.schliessen();
    offen_ = false;
    // The last values are no readings any more: writing them on with fresh time stamps
    // would hide the loss from Sudlino's sensor watch while it goes on heating.
    getrennt_ = true;
    zeile("Sensor getrennt – es werden keine Messwerte mehr in die Log-Datei geschrieben. "
          "Sobald er wieder angesteckt ist, verbindet sich Sensorlog von selbst.");
    Suchtimer.starten();
}

// Turns the list index into a sensor number from 1 to 4: 2 gives 3, while 0 and anything out of
// range give 1. The result minus one is therefore a valid array index.
int Sensorlog::gewaehlterSensor() const { return sensorwahl_ >= 1 && sensorwahl_ <= 3 ? sensorwahl_ + 1 : 1; }

void Sensorlog::schreiben() {
    const int s = gewaehlterSensor();
    // Without a text, because geraetGetrennt() has already told of the loss.
    if (getrennt_) return melde(Stand::Getrennt);
    // Before the first report there is nothing measured; "0.0" would read as a cold kettle.
    if (!gemessen_[static_cast<size_t>(s - 1)])
        return melde(Stand::KeinMesswert, "Noch kein Messwert von Sensor " + std::to_string(s) +
                                              " – in die Log-Datei wird nichts geschrieben.");
    const std::string z = uhr_.jetzt().text("dd.mm.yyyy hh:nn:ss") + ";" + wert(s);
    dateiergebnis(zeileAnhaengen(protokolldatei_, z));
}

void Sensorlog::dateiergebnis(const Schreibergebnis& e) {
    const std::string& p = protokolldatei_;
    switch (e.status) {
        case Dateistatus::Geschrieben: return melde(Stand::Geschrieben);
        case Dateistatus::Fehlt: return melde(Stand::Fehlt);  // Sudlino creates it; until then lines are skipped
        case Dateistatus::Ordner: return melde(Stand::Ordner, "Die Temperatur-Log-Datei ist ein Ordner: " + p);
        case Dateistatus::KeinSchreibrecht:
            return melde(Stand::KeinSchreibrecht, "Keine Schreibrechte für die Temperatur-Log-Datei: " + p);
        case Dateistatus::Fehler:
            return melde(Stand::Fehler, "Die Temperatur-Log-Datei kann nicht geschrieben werden (" + e.fehler + "): " + p);
    }
}

// The same state with the same text returns at once, so a fault that lasts over many ticks gives
// one line. A state without text is remembered but adds none.
void Sensorlog::melde(Stand s, std::string meldung) {
    if (stand_ && stand_->first == s && stand_->second == meldung) return;
    stand_ = {s, meldung};
    if (!meldung.empty()) {
        zeile(std::move(meldung));
        // Stays set through silent states, so the all-clear follows only a fault that was told:
        // Ordner, Fehlt, Geschrieben gives a line for the first and the last.
        stoerungGemeldet_ = true;
    } else if (s == Stand::Geschrieben && stoerungGemeldet_) {
        zeile("Es wird in die Temperatur-Log-Datei geschrieben: " + protokolldatei_);
        stoerungGemeldet_ = false;
    }
}

void Sensorlog::speichern() {
    std::string fehler;
    if (schreibeSensorlogEinstellungen(einstellungsdatei(), {protokolldatei_, sensorwahl_}, &fehler))
        zeile("Einstellungen gespeichert: " + einstellungsdatei().string());
    else
        zeile("Einstellungen nicht gespeichert: " + fehler);
}

void Sensorlog::starten() { Timer1.starten(); }

void Sensorlog::stoppen() { Timer1.stoppen(); }

void Sensorlog::setzeProtokolldatei(std::string pfad) {
    if (pfad == protokolldatei_) return;
    protokolldatei_ = std::move(pfad);
    // With the state forgotten, the next result counts as new even if it equals the last one.
    stand_.reset();
}

// Half-typed paths are accepted while editing; on leaving, one that names no existing regular file
// gives way to the default. The error code keeps the check from throwing.
void Sensorlog::protokolldateiVerlassen() {
    std::error_code ec;
    if (!fs::is_regular_file(protokolldatei_, ec)) setzeProtokolldatei(standarddatei().string());
}

// An index out of range, such as the -1 of a combo box without a selection, becomes 0 and so
// sensor 1.
void Sensorlog::setzeSensorwahl(int index) { sensorwahl_ = index >= 0 && index < Sensoranzahl ? index : 0; }

void Sensorlog::zeile(std::string text) {
    ausgabe_.push_back(std::move(text));
    if (ausgabe_.size() > Ausgabezeilen) ausgabe_.pop_front();
    // Counts dropped lines too, which lets a reader work out how many are new since its last look.
    ++ausgabeGesamt_;
    // Taken from the list because text has been moved from.
    const std::string& neu = ausgabe_.back();
    for (const auto& h : hoerer_) h(neu);
}

}  // namespace sudlino
