#include "io/temperature/temperatureingang.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "base/feldleser.h"
#include "base/installation.h"
#include "base/systemfehler.h"
#include "base/textdatei.h"
#include "base/zahltext.h"
#include "io/temperature/digitemp.h"

namespace sudlino {

namespace {
constexpr const char* Verzeichnis = "Temperatur\\";

// Exactly these texts are the sensor's power-on value, not a measurement.
bool istFehlwerttext(const std::string& t) { return t == "85.0" || t == "85.00"; }


}  // namespace

Temperatureingang::Temperatureingang(Schleife& schleife, Installation& inst, Einstellungen& einst, Messwerte& mw,
                                     Rastplan& plan, const Brauprozess& bp, Meldungen& meldungen,
                                     Steuerbefehle& befehle)
    : Timer1(schleife, "Timer1", 1000, false),
      inst_(inst), einst_(einst), mw_(mw), plan_(plan), bp_(bp), meldungen_(meldungen) {
    Timer1.setzeHandler([this] { Temperaturtakt(); });
    befehle.beiKlick(Steuer::Button20, [this] { SimulationUmschalten(); });
    befehle.beiDoppelklick(Steuer::Image1, [this] { TemperaturNeustart(); });
    befehle.beiPosition(Steuer::TrackBar1, [this](int p) {
        schieber_ = p;
        haken.schieber(p);
    });
    befehle.beiPosition(Steuer::UpDown2, [this](int p) { ZielNachstellen(p); });
    using A = Anlass;
    einst.beiAnlass(EZ::Temperaturkorrekturwert, {A::Lesen, A::Verlassen}, [this] { KorrekturwertAnwenden(); });
    einst.beiAnlass(EZ::Temperaturkorrekturfaktor, {A::Lesen, A::Verlassen}, [this] { KorrekturfaktorAnwenden(); });
    einst.beiAnlass(EZ::TemperaturTextdatei, {A::Verlassen}, [this] { DateinameUebernehmen(); });
    einst.beiAnlass(EZ::Temperaturmessung, {A::Lesen, A::Aenderung}, [this] { QuelleWechseln(); });
}

void Temperatureingang::Temperaturtakt() {
    // Number texts are always read with "."; nothing to set per tick.
    auto t = werttextHolen();
    mw_.Messwertgueltig = false;
    if (!t) {
        // A rejected 85 °C reading leaves the temperature and its displays as they were, but
        // not the settings unsaved and the hardware unrefreshed: a sensor stuck at its
        // power-on value would keep both so for as long as it stays stuck.
        sichernUndSchalten();
        return;
    }
    if (simulation_) t = festkomma((1000 - schieber_) / 10.0, 1);

    // A value no sensor can report is no reading, like a text that is no number: the
    // temperature stays, the display shows 0.0 for this second, everything else runs.
    double v = 0.0;
    const auto x = alsZahl(*t);
    if (x && *x >= Tiefstwert && *x <= Hoechstwert) {
        roh_ = *x;
        mw_.Messwertgueltig = true;
        mw_.Isttemperatur = *x * korrFaktor_ + korrWert_;
        v = mw_.Isttemperatur;
        messzeile_ = letzteZeile_;
    }
    haken.angezeigt(v);
    verlaufSchieben();
    sichernUndSchalten();
    haken.titelNeu(v);
    zusatzknopfAuffrischen();
}

void Temperatureingang::sichernUndSchalten() {
    if (!einst_.EinstellungenKorrupt) einstellungenSpeichern();
    relaisAusgabe();
}

// A file that cannot be read gives no reading: the tick goes on as for a text that is no
// number (outputs refreshed, settings saved), and the brewer is told why, once.
std::optional<std::string> Temperatureingang::werttextHolen() {
    if (Temperaturquelle() == Temperaturmessung::Arduino) {
        lesefehlerSetzen({});
        return ArduinoTemperatur();
    }
    auto t = dateiLesen();
    if (!t) return std::string();
    if (!fehlwertPruefen(*t)) return std::nullopt;
    return t;
}

// The last field of the last line; nothing when the file can neither be read nor created.
// A line without any field gives an empty text, which is no number.
std::optional<std::string> Temperatureingang::dateiLesen() {
    // Read first; only a file that is not there is looked up without regard to case, and
    // created when it is still missing (one file access a second in the usual case).
    if (dateiname_ != Temperaturdatei() || dateibasis_.native() != inst_.basis().native()) {
        dateiname_ = Temperaturdatei();
        dateibasis_ = inst_.basis();
        dateipfad_ = dateibasis_ / ("Temperatur/" + dateiname_);
    }
    std::filesystem::path gefunden;  // the name as it exists, without regard to case
    const std::filesystem::path* pfad = &dateipfad_;
    int nr = 0;
    auto gelesen = datei_.lesen(*pfad, &nr);
    std::string grund;
    if (!gelesen && nr == ENOENT) {
        gefunden = inst_.pfad(Verzeichnis + Temperaturdatei());
        pfad = &gefunden;
        if (!vorhanden(*pfad) && !dateiSchreiben(*pfad, {Startzeile}, &grund)) {
            lesefehlerSetzen(std::move(grund));
            return std::nullopt;
        }
        gelesen = datei_.lesen(*pfad, &nr);
    }
    if (!gelesen) {
        lesefehlerSetzen(pfad->string() + ": " +
                         (nr == EINVAL ? std::string("keine gewöhnliche Datei") : systemfehlertext(nr)));
        return std::nullopt;
    }
    lesefehlerSetzen({});
    // An empty file keeps the line read before.
    if (gelesen->letzte.anzahl > 0) letzteZeile_ = std::move(gelesen->letzte.zeile);
    // A file that cannot be cut (a full disk) still gave its reading; the next tick tries again.
    const bool zuLang = gelesen->gekuerzt || gelesen->letzte.anzahl > static_cast<size_t>(Hoechstzeilen);
    if (zuLang) {
        dateiSchreiben(*pfad, {letzteZeile_}, nullptr);
        datei_.vergessen();
    }
    return letztesFeld(letzteZeile_).value_or("");
}

void Temperatureingang::lesefehlerSetzen(std::string grund) {
    if (grund == lesefehler_) return;
    lesefehler_ = std::move(grund);
    lesefehlerGeaendert(lesefehler_);
}

// A jump to exactly 85 °C from a distant value is the sensor's error value; a real
// 85 °C is reached through 84 … 86.
bool Temperatureingang::fehlwertPruefen(const std::string& t) {
    if (istFehlwerttext(t) && (roh_ < 84.0 || roh_ > 86.0)) {
        fehlwerte_ = 0;
        haken.fehlwert(true);
        return false;
    }
    if (fehlwerte_ >= Verlaufslaenge) haken.fehlwert(false);
    else ++fehlwerte_;
    return true;
}

void Temperatureingang::verlaufSchieben() {
    std::shift_left(verlauf_.begin(), verlauf_.end(), 1);
    verlauf_.back() = mw_.Isttemperatur;
    mw_.Gradient = verlauf_.back() - verlauf_.front();
}

void Temperatureingang::zusatzknopfAuffrischen() {
    int summe = 0;
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        for (const int wahl : {plan_[n].ZF_HA, plan_[n].ZF_RA, plan_[n].ZF_RE}) summe += std::max(wahl, 0);
    if (summe == zusatzfunktionssumme_) return;
    zusatzfunktionssumme_ = summe;
    haken.zusatzfunktionen(summe);
}

const std::string& Temperatureingang::ArduinoTemperatur() const {
    static const std::string vorDerVerbindung = "21.0";
    return arduino_ ? arduino_->Messwerttext() : vorDerVerbindung;
}

void Temperatureingang::VerlaufFuellen() {
    verlauf_.fill(mw_.Isttemperatur);
    mw_.Gradient = 0.0;
}

bool Temperatureingang::korrekturAnwenden(int zeile, double min, double max, const char* ersatztext,
                                          double ersatz, double& ziel) {
    const auto x = alsZahl(einst_.wert(zeile));
    if (x && *x >= min && *x <= max) {
        ziel = *x;
        return true;
    }
    einst_.setzeWert(zeile, ersatztext);
    ziel = ersatz;
    meldungen_.hinweis("Unerlaubte Eingabe!", 350, 250);
    return false;
}

void Temperatureingang::KorrekturwertAnwenden() {
    korrekturAnwenden(EZ::Temperaturkorrekturwert, -5.0, 5.0, "0.0", 0.0, korrWert_);
}

void Temperatureingang::KorrekturfaktorAnwenden() {
    korrekturAnwenden(EZ::Temperaturkorrekturfaktor, 0.5, 2.0, "1.0", 1.0, korrFaktor_);
}

void Temperatureingang::DateinameUebernehmen() {
    if (einst_.kopie().temperaturdatei != einst_.wert(EZ::TemperaturTextdatei))
        einst_.kopieAendern().temperaturdatei = einst_.wert(EZ::TemperaturTextdatei);
}

void Temperatureingang::SimulationUmschalten() {
    simulation_ = !simulation_;
    haken.simulation(simulation_);
}

void Temperatureingang::QuelleWechseln() {
    const Temperaturmessung quelle = Temperaturquelle();
    const bool digitemp = quelle == Temperaturmessung::Digitemp;
    haken.quelle({quelle == Temperaturmessung::Arduino, digitemp, digitempSensor(einst_)});
    if (!sensoren_) return;
    if (digitemp) {
        sensoren_->Neustart();
        sensoren_->AbfrageGleich();
    } else {
        sensoren_->Stopp();
    }
}

void Temperatureingang::TemperaturNeustart() {
    const Temperaturmessung quelle = Temperaturquelle();
    if (quelle == Temperaturmessung::Arduino || !sensoren_) return;
    if (quelle == Temperaturmessung::Digitemp) sensoren_->Neustart();
    else sensoren_->SensorbatchNeustart();
}

void Temperatureingang::ZielNachstellen(int p) {
    // The control shows its new position whether or not the click takes effect.
    haken.zielposition(p);
    const int rast = bp_.AktuelleRast;
    if (bp_.zustand != Zustand::Laeuft || rast < 1 || rast > Rastplan::Anzahl || p < 1 || p > 99) return;
    plan_[rast].Solltemp = ganzzahlText(p);
    mw_.Solltemperatur = p;
}

}  // namespace sudlino
