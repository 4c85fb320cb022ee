/*
 * Keeps the output channels in step with the settings. Events on settings lines lead to
 * einrichten, which compares what is wanted with eingerichtet_ and hands ausgabe_ a new driver or
 * nullptr where the two differ. No driver is made until geraeteFreigeben has supplied the kit.
 * Ownership of a driver passes to ausgabe_, while wlan_, icstation_ and iowarrior_ merely point at
 * some of them and have to be cleared when their channel goes.
 */
#include "io/outputs/ausgabetreiber.h"

#include "io/outputs/batchausgabe.h"
#include "io/outputs/icstation.h"
#include "io/outputs/iowarrior.h"
#include "io/outputs/kartentypwechsel.h"
#include "base/zahltext.h"
#include "io/outputs/kmtronic.h"
#include "io/outputs/steckdose.h"
#include "io/outputs/steckdosenarten.h"

namespace sudlino {

namespace {
// einrichten walks this list, so a channel left out would never be set up or removed, whatever
// gewuenscht says.
constexpr Kanal alleKanaele[] = {Kanal::LPT,       Kanal::BATCH,   Kanal::WLAN,      Kanal::KMTronic,
                                 Kanal::ICStation, Kanal::Denkovi, Kanal::SainSmart, Kanal::IOWarrior};

// Plugs count from 0 in the code and from 1 in the text: 2 gives "Steckdose 3".
std::string steckdosengrund(size_t dose) { return "Steckdose " + std::to_string(dose + 1); }
}  // namespace

Ausgabetreiber::Ausgabetreiber(Schleife& schleife, Einstellungen& einst, RelaisAusgabe& ausgabe, Meldungen& meldungen,
                               const Installation& inst, Prozessstarter& starter, Steuerbefehle& befehle)
    : schleife_(schleife),
      einst_(einst),
      ausgabe_(ausgabe),
      meldungen_(meldungen),
      inst_(inst),
      starter_(starter) {
    // The callbacks registered here capture this, so the object must outlive their last call.
    befehle.beiKlick(Steuer::Button21, [this] { Neuinitialisieren(); });
    // Lines 2 … 5 come before line 12 in every reading: a driver made for the card type
    // in force then and replaced at line 12 has sent nothing and goes without a word.
    for (const int zeile : {EZ::USB, EZ::LPT, EZ::WLAN, EZ::BATCH})
        einst.beiAnlass(zeile, {Anlass::Lesen, Anlass::Aenderung}, [this] { einrichten(); });
    // Reading and changing are registered apart because a change starts the card at once, while a
    // reading puts that off.
    einst.beiAnlass(EZ::Kartentyp, {Anlass::Lesen}, [this] { KartentypGewechselt(true); });
    einst.beiAnlass(EZ::Kartentyp, {Anlass::Aenderung}, [this] { KartentypGewechselt(false); });
    einst.beiAnlass(EZ::Selbstabschaltung, {Anlass::Lesen, Anlass::Verlassen}, [this] { SelbstabschaltungPruefen(); });
}

void Ausgabetreiber::SelbstabschaltungPruefen() {
    const auto n = alsGanzzahl(einst_.wert(EZ::Selbstabschaltung));
    // Empty, non-numeric or out-of-range text is replaced by the line's initial value, and the
    // user is told, before the number is taken over below.
    if (!n || *n < SelbstabschaltungMin || *n > SelbstabschaltungMax) {
        einst_.setzeWert(EZ::Selbstabschaltung, einstellungszeile(EZ::Selbstabschaltung).initial);
        meldungen_.hinweis("Unerlaubte Eingabe!");
    }
    selbstabschaltung_ = einst_.ganzzahl(EZ::Selbstabschaltung, 30);
}

void Ausgabetreiber::geraeteFreigeben(Treiberbausatz bausatz) {
    bausatz_ = std::move(bausatz);
    // Kit and flag are set before the call: einrichten returns at once without the flag, and
    // machen takes its parts from the kit. Wishes read earlier are caught up here.
    frei_ = true;
    einrichten();
}

bool Ausgabetreiber::gewuenscht(Kanal k) const {
    switch (k) {
        case Kanal::LPT: return einst_.flag(EZ::LPT);
        case Kanal::BATCH: return einst_.flag(EZ::BATCH);
        case Kanal::WLAN: return einst_.flag(EZ::WLAN);
        default: break;
    }
    // Left unset; the && order below compares it only after usbKanal has returned true.
    Kanal karte;
    // The USB cards share one switch and one card type, so at most one of their channels is wanted
    // at a time.
    return einst_.flag(EZ::USB) && usbKanal(einst_.kopie().karte(), karte) && karte == k;
}

std::unique_ptr<Ausgabekanal> Ausgabetreiber::machen(Kanal k) {
    switch (k) {
        case Kanal::LPT: return std::make_unique<LPTAusgabe>(bausatz_.parallelport());
        case Kanal::BATCH:
            return std::make_unique<Batchausgabe>(schleife_, starter_, meldungen_, einst_.kopie().batchDateien);
        case Kanal::WLAN: {
            // The plugs get a function and not a copy, so each call yields the plug settings and
            // switch-off time in force at that moment.
            auto w = std::make_unique<WLANAusgabe>(
                schleife_, steckdosenarten(inst_), [this] { return steckdosenAus(einst_, selbstabschaltung_); },
                bausatz_.steckdosenZeitlimit);
            w->meldung = [this](size_t dose, bool unbestaetigt) {
                // The third entry is empty because that plug takes its name from the relais4
                // setting.
                static constexpr const char* namen[] = {"Heizung", "Rührwerk", "", "Alarm"};
                const std::string name = dose == 2 ? einst_.kopie().relais4 : namen[dose];
                steckdosenwarnung(steckdosengrund(dose),
                                  unbestaetigt ? "Steckdose " + name + ": Selbstabschaltung nicht bestätigt" : "");
            };
            wlan_ = w.get();
            return w;
        }
        case Kanal::KMTronic: return std::make_unique<KMTronic>();
        case Kanal::ICStation: {
            auto ic = std::make_unique<ICStation>(schleife_);
            // Outside the dispatcher's call: the failure is shown here.
            ic->initFehler = [this] { ausgabe_.kartenfehler(); };
            icstation_ = ic.get();
            return ic;
        }
        case Kanal::Denkovi:
        case Kanal::SainSmart: return std::make_unique<FtdiKarte>(bausatz_.ftdi());
        case Kanal::IOWarrior: {
            auto io = std::make_unique<IOWarrior>(bausatz_.iowkit);
            iowarrior_ = io.get();
            return io;
        }
    }
    return nullptr;
}

void Ausgabetreiber::einrichten() {
    if (!frei_) return;
    for (const Kanal k : alleKanaele) {
        const auto i = static_cast<size_t>(k);
        const bool soll = gewuenscht(k);
        // A channel whose wish is unchanged keeps its driver, so repeated events do not replace
        // one in use.
        if (soll == eingerichtet_[i]) continue;
        // Cleared before setzeKanal replaces the driver, so that Neuinitialisieren does not follow
        // a pointer to one that is gone.
        if (!soll && k == Kanal::ICStation) icstation_ = nullptr;
        if (!soll && k == Kanal::IOWarrior) iowarrior_ = nullptr;
        // The plugs leave use: what they told goes, and their last answers tell nothing more.
        if (!soll && k == Kanal::WLAN && wlan_) {
            wlan_->meldung = nullptr;
            wlan_ = nullptr;
            for (size_t dose = 0; dose < 4; ++dose) steckdosenwarnung(steckdosengrund(dose), "");
        }
        ausgabe_.setzeKanal(k, soll ? machen(k) : nullptr);
        eingerichtet_[i] = soll;
    }
}

void Ausgabetreiber::KartentypGewechselt(bool gelesen) {
    const bool initialisieren = sudlino::Kartentypwechsel(einst_);
    // A new ICStation driver must exist before Neuinitialisieren, which does nothing while
    // icstation_ is null.
    einrichten();
    if (!initialisieren) return;
    if (!gelesen) return Neuinitialisieren();
    // After a reading the start waits until the loop runs it. The card type is asked again then,
    // since it may have changed in the meantime.
    schleife_.spaeter([this] {
        const auto karte = einst_.kopie().karte();
        if (karte && beschreibung(*karte).neuinitialisieren) Neuinitialisieren();
    });
}

void Ausgabetreiber::Neuinitialisieren() {
    // With any other card this does nothing, so button and card change can call it without asking
    // first.
    if (icstation_) icstation_->Neuinitialisieren(einst_.kopie().usbPort);
}

void Ausgabetreiber::IOWarriorSchliessen() {
    // Leaves the driver and its eingerichtet_ entry in place, so a later einrichten does not make
    // a new one while the card is still wanted.
    if (iowarrior_) iowarrior_->schliessen();
}

}  // namespace sudlino
