#include "sim/stoerpruefung.h"

#include "base/zahltext.h"
#include "persist/einstellungsdatei.h"
#include "ui/einstellungssicherung.h"
#include "core/brauprozess.h"
#include "core/rastplan.h"
#include "waechter/stillstandsfrage.h"

namespace sudlino {

namespace {
// The regulator decides once a second; a forced state applies at its next run.
constexpr int64_t Reglersekunde = 1000;
// A rest or the process ends in the tick after its time is up.
constexpr int64_t Takt = 1000;

std::string sekunden(int64_t ms) { return festkomma(static_cast<double>(ms) / 1000.0, 3) + " s"; }
}  // namespace

Stoerpruefung::Stoerpruefung(const Sudlino& s, const SimSchleife& schleife)
    : s_(s.trockenlauf()), schleife_(schleife) {}

void Stoerpruefung::verletzt(uint64_t t, std::string text) {
    if (!verletzung_) verletzung_ = Verletzung{t, std::move(text)};
}

void Stoerpruefung::melden(std::string text) { verletzt(schleife_.jetzt(), std::move(text)); }

void Stoerpruefung::heizungszwang(bool aus, uint64_t ab) { zwangWechsel_ = {ab, aus}; }

void Stoerpruefung::waechterAus() {
    nachStillstand_ = true;
    frageGesehen_ = false;
}

void Stoerpruefung::gestanden(uint64_t ms) {
    if (vorherZustand_ == Zustand::Laeuft) gestanden_ += static_cast<int64_t>(ms);
    if (fertigSeit_) *fertigSeit_ += ms;
}

// From the guardian's off until the brewer has answered the question that follows it.
void Stoerpruefung::stillstandPruefen(uint64_t t) {
    if (!nachStillstand_) return;
    if (s_.stillstandsfrage().offen()) frageGesehen_ = true;
    else if (frageGesehen_) nachStillstand_ = false;
    if (!nachStillstand_) return;
    for (const Ausgang a : alleAusgaenge)
        if (relais_.letzte.ein(a))
            verletzt(t, std::string(ausgangsnamen[static_cast<size_t>(a)]) +
                            " ein nach dem Stillstand, bevor der Brauer antwortete");
}

void Stoerpruefung::programmende() {
    ende_ = true;
    beobachten();
}

void Stoerpruefung::beobachten() {
    if (!gestartet_ || verletzung_) return;
    const uint64_t t = schleife_.jetzt();
    const Zustand z = s_.prozesszustand().zustand;
    if (zwangWechsel_ && t >= zwangWechsel_->first) {
        zwangAusSeit_ = zwangWechsel_->second ? std::optional<uint64_t>(zwangWechsel_->first) : std::nullopt;
        zwangWechsel_.reset();
    }
    if (ende_) {
        for (const Ausgang a : alleAusgaenge)
            if (relais_.letzte.ein(a))
                verletzt(t, std::string(ausgangsnamen[static_cast<size_t>(a)]) + " ein nach dem Programmende");
        return;
    }
    stoppPruefen(z);
    stillstandPruefen(t);
    heizungPruefen(t, z);
    rastenPruefen(t, z);
    endePruefen(t, z);
    vorherZeit_ = t;
    vorherZustand_ = z;
    stoppGeklickt_ = false;
    sprungVor_ = false;
}

// A stop switches every output off, whatever switched it on; the brewer's hand starts
// afresh after it.
void Stoerpruefung::stoppPruefen(Zustand z) {
    if (!stoppGeklickt_ && !(z == Zustand::Beendet && vorherZustand_ != Zustand::Beendet)) return;
    handModus_ = handEin_ = false;
    for (const Ausgang a : alleAusgaenge)
        if (relais_.letzte.ein(a))
            verletzt(schleife_.jetzt(), std::string(ausgangsnamen[static_cast<size_t>(a)]) + " ein nach dem Stopp");
}

void Stoerpruefung::heizungPruefen(uint64_t t, Zustand z) {
    // A fresh start hands the heater to the regulator.
    if (z == Zustand::Laeuft && vorherZustand_ == Zustand::Beendet && !handModus_) handEin_ = false;
    if (!relais_.letzte.ein(Ausgang::Heizung) || handEin_) return;
    if (z == Zustand::Beendet) return verletzt(t, "Heizung ein bei gestopptem Prozess, nicht von Hand eingeschaltet");
    if (z == Zustand::Pausiert) return verletzt(t, "Heizung ein in der Pause, nicht von Hand eingeschaltet");
    if (handModus_) return verletzt(t, "Heizung ein unter Handsteuerung, nicht von Hand eingeschaltet");
    if (zwangAusSeit_ && t > *zwangAusSeit_ + Reglersekunde)
        verletzt(t, "Heizung ein, " + sekunden(static_cast<int64_t>(t - *zwangAusSeit_)) +
                        " nachdem der Brauerruf sie zwangsweise ausschaltete");
}

int64_t Stoerpruefung::rastdauer(int n) const {
    return int64_t{s_.rastplan()[n].solldauerZahl()} * 60000 *
           Rastplan::einheitsfaktor(s_.einstellungen().auswahl<Zeiteinheit>(EZ::Rastzeiteinheit));
}

namespace {
bool zuEnde(const Rast& r) { return r.RastphaseBegonnen && r.restdauerZahl() <= 0 && !r.Nullrast; }
}  // namespace

void Stoerpruefung::rastEndet(const Konto& k) {
    const uint64_t t = schleife_.jetzt();
    const std::string rast = "Rast " + std::to_string(k.rast);
    // Due 1 ms before its time (the remaining whole units round half to even), and at the
    // latest a second after its time, or after the minute taken that made it due at once.
    const int64_t spaetestens = std::max(k.soll, k.faellig) + Takt + (gestanden_ - k.gestanden);
    if (k.gelaufen < k.soll - 1)
        verletzt(t, rast + " endet nach " + sekunden(k.gelaufen) + " Laufzeit, zu früh: ihre Zeit ist " + sekunden(k.soll));
    else if (k.gelaufen > spaetestens)
        verletzt(t, rast + " endet erst nach " + sekunden(k.gelaufen) + " Laufzeit, spätestens nach " +
                        sekunden(spaetestens));
}

// The running time grows only while the process runs, so a pause does not count. The
// account follows the current rest from the moment its phase begins, which a jump forward
// may do before the tick makes it the current one.
void Stoerpruefung::rastenPruefen(uint64_t t, Zustand z) {
    if (vorherZustand_ == Zustand::Laeuft) laufzeit_ += static_cast<int64_t>(t - vorherZeit_);
    const Rastplan& p = s_.rastplan();
    if (konto_.laeuft) konto_.gelaufen = laufzeit_ - konto_.beginn;
    if (vorBegonnen_ && !p[vorBegonnen_->first].RastphaseBegonnen) vorBegonnen_.reset();
    const int n = s_.prozesszustand().AktuelleRast;
    const bool gueltig = n >= 1 && n <= Rastplan::Anzahl;
    if (konto_.laeuft) {
        const Rast& r = p[konto_.rast];
        if (n == konto_.rast && zuEnde(r)) {
            // A jump forward ends a rest on purpose.
            if (!sprungVor_) rastEndet(konto_);
            konto_.laeuft = false;
            konto_.vorbei = true;
        } else if (n != konto_.rast || !r.RastphaseBegonnen) {
            konto_ = {};  // left without an end: a jump back or a stop
        }
    }
    if (konto_.vorbei && (n != konto_.rast || !zuEnde(p[n]))) konto_ = {};
    if (konto_.laeuft || konto_.vorbei || !gueltig || !p[n].RastphaseBegonnen || z == Zustand::Beendet) return;
    const bool vorher = vorBegonnen_ && vorBegonnen_->first == n;
    const int64_t beginn = vorher ? vorBegonnen_->second : laufzeit_;
    if (vorher) vorBegonnen_.reset();
    konto_ = {n, true, false, beginn, laufzeit_ - beginn, rastdauer(n), rastdauer(n) - 1, gestanden_};
    // A zero rest ends in the tick in which its phase begins.
    if (zuEnde(p[n])) {
        if (!sprungVor_) rastEndet(konto_);
        konto_.laeuft = false;
        konto_.vorbei = true;
    }
}

bool Stoerpruefung::alleRastenVorbei() const {
    const Rastplan& p = s_.rastplan();
    for (int n = 1; n <= Rastplan::Anzahl; ++n)
        if (p[n].Rastwahl && (p[n].restdauerZahl() > 0 || p[n].Nullrast)) return false;
    return true;
}

void Stoerpruefung::endePruefen(uint64_t t, Zustand z) {
    const bool vorbei = alleRastenVorbei();
    if (z == Zustand::Beendet && vorherZustand_ != Zustand::Beendet && !stoppGeklickt_ && !sprungVor_ && !vorbei)
        verletzt(t, "der Prozess endet, bevor seine letzte Rast um ist");
    if (z != Zustand::Laeuft || !vorbei || s_.prozesszustand().Brauerrufoffen) {
        fertigSeit_.reset();
        return;
    }
    if (!fertigSeit_) fertigSeit_ = t;
    if (t > *fertigSeit_ + Takt)
        verletzt(t, "der Prozess läuft " + sekunden(static_cast<int64_t>(t - *fertigSeit_)) +
                        " nach dem Ende seiner letzten Rast weiter");
}

void Stoerpruefung::vorAktion(const Simaktion& a) {
    beobachten();
    zustandVorher_ = s_.prozesszustand().zustand;
    raststartVorher_ = s_.prozesszustand().Raststartzeit;
    for (int n = 1; n <= Rastplan::Anzahl; ++n) begonnenVorher_[static_cast<size_t>(n)] = s_.rastplan()[n].RastphaseBegonnen;
    const auto knopf = steuerNachName(a.steuerelement);
    knopfVorher_ = knopf ? s_.anzeige().text(*knopf) : std::string();
}

void Stoerpruefung::nachAktion(const Simaktion& a, bool ausgefuehrt) {
    if (!ausgefuehrt) return;
    const std::string& name = a.steuerelement;
    if (a.befehl == Schliessbefehl) {
        programmende();
    } else if (name == "BitBtn3") {
        stoppGeklickt_ = true;
    } else if (name == "BitBtn5") {
        sprungVor_ = true;
        for (int n = 1; n <= Rastplan::Anzahl; ++n)
            if (s_.rastplan()[n].RastphaseBegonnen && !begonnenVorher_[static_cast<size_t>(n)]) vorBegonnen_ = {n, laufzeit_};
    } else if (name == "BitBtn4" && konto_.laeuft && s_.prozesszustand().AktuelleRast == konto_.rast &&
               s_.prozesszustand().Raststartzeit != raststartVorher_) {
        // Back within a rest that has progress starts it anew; above its target its phase
        // begins again at once, so only its start time shows it.
        konto_ = {};
    } else if ((name == "BitBtn6" || name == "BitBtn7") && konto_.laeuft) {
        // A minute more or less of a rest whose time runs; in its heating phase the tick
        // takes it back.
        konto_.soll += name == "BitBtn6" ? 60000 : -60000;
        konto_.faellig = std::max(konto_.soll - 1, konto_.gelaufen);
    } else if (name == "Button9") {
        handEin_ = knopfVorher_ == "Heizung Ein";
    } else if (name == "Button13") {
        handModus_ = knopfVorher_ == "Manuell";
        handEin_ = false;
    } else if (name == "BitBtn11" && zustandVorher_ == Zustand::Laeuft) {
        handModus_ = handEin_ = false;  // every output back to its regulator
    }
}

// Read again only when the file changed; compared after every tick that could write it.
void Stoerpruefung::nachTemperaturtakt() {
    if (!gestartet_ || ende_ || verletzung_) return;
    const uint64_t t = schleife_.jetzt();
    const auto pfad = s_.installation().pfad(Setupdatei);
    const auto stand = dateistand(pfad);
    if (!stand || stand != setupStand_) {
        setupStand_ = stand;
        Einstellungen probe;
        verbindePasswortschutz(probe, schutz_);
        setupVollstaendig_ = EinstellungenLaden(pfad, probe);
        for (int z = 1; z <= Einstellungszeilen; ++z) setupWerte_[static_cast<size_t>(z)] = probe.wert(z);
    }
    if (!setupVollstaendig_) return verletzt(t, "Setup\\Setup.txt ist nicht vollständig lesbar");
    const Einstellungen& e = s_.einstellungen();
    if (schreibenGestoert_ || e.EinstellungenKorrupt) return;
    for (int z = 1; z <= Einstellungszeilen; ++z) {
        if (setupWerte_[static_cast<size_t>(z)] == e.wert(z)) continue;
        const auto& def = einstellungszeile(z);
        // A password is never shown.
        const bool geheim = def.art == Einstellungsart::Passwort;
        return verletzt(t, "Setup\\Setup.txt, Zeile " + std::to_string(z) + " \"" + std::string(def.schluessel) +
                               "\": " + (geheim ? std::string("ein anderes Passwort") : "\"" + setupWerte_[static_cast<size_t>(z)] + "\"") +
                               " statt des geltenden " + (geheim ? std::string() : "\"" + e.wert(z) + "\""));
    }
}

}  // namespace sudlino
