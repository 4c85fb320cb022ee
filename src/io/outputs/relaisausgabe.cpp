/*
 * Gathers output states and settings into one Relaiswerte and hands it to the drivers in kanaele_.
 * ausgeben() serves the channels in use, while two timers repeat USB and BATCH; all three return
 * at once after sperren() and call vorAusgabe before the values are taken. gesendet() marks a
 * channel that was sent to, and setzeKanal() reads the mark to decide whether a replaced driver
 * needs an all-off first. Drivers still busy with that wait in ausserDienst_ until ausgeben() or
 * abschliessen() removes them.
 */
#include "io/outputs/relaisausgabe.h"

#include <utility>

#include "base/zahltext.h"

namespace sudlino {

namespace {

// Relay "1" … "8" of a choice, 0 for "Code" or no choice.
int relaisnummer(std::string_view wert) {
    const auto n = alsGanzzahl(wert);
    return n && *n >= 1 && *n <= 8 ? static_cast<int>(*n) : 0;
}

}  // namespace

Kanal kanalDerKarte(Kartentyp karte) {
    switch (karte) {
        case Kartentyp::KMTronic: return Kanal::KMTronic;
        case Kartentyp::Denkovi: return Kanal::Denkovi;
        case Kartentyp::SainSmart: return Kanal::SainSmart;
        case Kartentyp::IOWarrior: return Kanal::IOWarrior;
        case Kartentyp::ICStation: return Kanal::ICStation;
    }
    return Kanal::KMTronic;
}

bool usbKanal(std::optional<Kartentyp> karte, Kanal& k) {
    // Without a card, k keeps the value the caller gave it.
    if (karte) k = kanalDerKarte(*karte);
    return karte.has_value();
}

int LPTRelaiswert(const Einstellungen& einst, Ausgang a) {
    const auto i = static_cast<size_t>(a);
    const int n = relaisnummer(einst.wert(EZ::LPTRelais[i]));
    // Relay 3 gives 1 << 2 = 4; without a relay number the output's own code counts, which may
    // name several bits.
    return n > 0 ? 1 << (n - 1) : einst.ganzzahl(EZ::LPTCodes[i], 0);
}

int USBRelaiswert(const Einstellungen& einst, Ausgang a) {
    const auto i = static_cast<size_t>(a);
    const int n = einst.kopie().usbRelais[i];
    if (n < 1 || n > 8) return einst.ganzzahl(EZ::USBCodes[i], 0);
    const auto karte = einst.kopie().karte();
    // The card's table says which bit switches relay n; without a known card the plain order
    // stands in, so relay 3 gives 4.
    return karte ? beschreibung(*karte).relaisbits[static_cast<size_t>(n - 1)] : 1 << (n - 1);
}

RelaisAusgabe::RelaisAusgabe(Schleife& schleife, const Aktoren& aktoren, const Einstellungen& einst)
    : USB_Update_Tmr(schleife, "USB_Update_Tmr", 5000, false),
      Batch_Update_Tmr(schleife, "Batch_Update_Tmr", 5000, false),
      aktoren_(aktoren), einst_(einst), belegung_(einst, [](const Einstellungen& e) {
          Relaisbelegung b;
          for (Ausgang a : alleAusgaenge) {
              b.lpt[static_cast<size_t>(a)] = LPTRelaiswert(e, a);
              b.usb[static_cast<size_t>(a)] = USBRelaiswert(e, a);
          }
          return b;
      }) {
    // No slot is ever null, which kanal() and the loops rely on when they dereference without a
    // check.
    for (auto& k : kanaele_) k = std::make_unique<LeererKanal>();
    USB_Update_Tmr.setzeHandler([this] { USBAktualisieren(); });
    Batch_Update_Tmr.setzeHandler([this] { BatchAktualisieren(); });
}

void RelaisAusgabe::aktualisierungAnpassen(bool auchStoppen) {
    for (auto [zeile, timer] : {std::pair{EZ::USB, &USB_Update_Tmr}, std::pair{EZ::BATCH, &Batch_Update_Tmr}}) {
        if (einst_.flag(zeile)) timer->starten();
        else if (auchStoppen) timer->stoppen();
    }
}

void RelaisAusgabe::setzeKanal(Kanal k, std::unique_ptr<Ausgabekanal> treiber) {
    const auto i = static_cast<size_t>(k);
    // A null driver also becomes a LeererKanal, so passing null takes a channel out of use.
    std::unique_ptr<Ausgabekanal> alt = std::exchange(kanaele_[i], treiber ? std::move(treiber) : std::make_unique<LeererKanal>());
    // A driver that never sent has switched nothing on and is simply destroyed on return. The mark
    // is cleared in the same step, as it must not count for the new driver.
    if (!std::exchange(benutzt_[i], false)) return;
    // Only states and sum are zeroed; card, port and address are those of the current settings.
    Relaiswerte aus = werte();
    aus.zustand.fill(0);
    aus.LPTSumme = 0;
    alt->senden(aus);
    if (alt->beschaeftigt()) ausserDienst_.push_back(std::move(alt));
}

Relaiswerte RelaisAusgabe::werte() const {
    Relaiswerte w;
    const Relaisbelegung& b = belegung_();
    for (Ausgang a : alleAusgaenge) {
        const auto i = static_cast<size_t>(a);
        // Holding back zeroes the state itself, so the sum below stays 0 as well.
        w.zustand[i] = zurueckgehalten_ ? 0 : aktoren_[a];
        w.LPTRelaiswert[i] = b.lpt[i];
        w.USBRelaiswert[i] = b.usb[i];
        // Added, not combined bit by bit: two outputs on relay 1 give relay 2.
        if (w.zustand[i] != 0) w.LPTSumme += w.LPTRelaiswert[i];
    }
    w.lptAdresse = einst_.kopie().lptAdresse;
    w.karte = einst_.kopie().karte();
    w.usbPort = einst_.kopie().usbPort;
    w.deviceIndex = einst_.kopie().deviceIndex;
    return w;
}

bool RelaisAusgabe::abschliessen(int hoechstensMs) {
    bool alles = true;
    // The call stands left of the &&, so every channel gets its turn even after one has failed.
    for (auto& k : kanaele_) alles = k->abschliessen(hoechstensMs) && alles;
    for (auto& k : ausserDienst_) alles = k->abschliessen(hoechstensMs) && alles;
    ausserDienst_.clear();
    return alles;
}

// Only ever sets `fehler`, never clears it, so a failure of an earlier channel in the same round
// survives.
std::optional<std::string> RelaisAusgabe::usbSenden(const Relaiswerte& w, bool& fehler) {
    const auto karte = w.karte;
    if (!karte) {
        fehler = true;
        return std::nullopt;
    }
    const Kanal k = kanalDerKarte(*karte);
    kanal(k).senden(w);
    gesendet(k);
    fehler = kanal(k).fehler() || fehler;
    const Kartenart& art = beschreibung(*karte);
    if (art.seriell) return w.usbPort;
    if (art.geraeteindex) return ganzzahlText(w.deviceIndex);
    return std::nullopt;
}

void RelaisAusgabe::ausgeben() {
    if (gesperrt_) return;
    vorAusgabe();
    // Taken once, so all channels of this round get the same states even if these change during a
    // send.
    const Relaiswerte w = werte();
    lptSumme(w.LPTSumme);
    std::optional<std::string> port;
    bool fehler = false;
    if (einst_.flag(EZ::LPT)) {
        port = ganzzahlText(w.lptAdresse);
        kanal(Kanal::LPT).senden(w);
        gesendet(Kanal::LPT);
        fehler = kanal(Kanal::LPT).fehler();
    }
    if (einst_.flag(EZ::BATCH)) {
        kanal(Kanal::BATCH).senden(w);
        gesendet(Kanal::BATCH);
    }
    // A failing script's notice waits for the brewer in a modal loop, in which the program
    // may have ended (a signal: every output off, the guardian told goodbye): the states
    // of this call are old, and none of them may go out after the end.
    if (gesperrt_) return;
    if (einst_.flag(EZ::WLAN)) {
        kanal(Kanal::WLAN).senden(w);
        gesendet(Kanal::WLAN);
        fehler = kanal(Kanal::WLAN).fehler() || fehler;
    }
    // Asked again because the program may equally have ended during the WLAN send.
    if (gesperrt_) return;
    if (einst_.flag(EZ::USB)) {
        // The parallel port keeps the port field when both are in use.
        auto usbPort = usbSenden(w, fehler);
        if (!einst_.flag(EZ::LPT) && usbPort) port = std::move(usbPort);
    }
    // The pointer leads to a local string, so a receiver has to copy the text if it needs it after
    // the call.
    portGemeldet(port ? &*port : nullptr, fehler);
    // Listeners come last and hear the values even when no channel is in use, but not in a round
    // broken off above.
    for (Ausgabekanal* k : mithoerer_) k->senden(w);
    std::erase_if(ausserDienst_, [](const auto& k) { return !k->beschaeftigt(); });
}

void RelaisAusgabe::USBAktualisieren() {
    if (gesperrt_) return;
    vorAusgabe();
    if (!einst_.flag(EZ::USB)) {
        USB_Update_Tmr.stoppen();
        return;
    }
    // The repeat shows a failure, but no port.
    bool fehler = false;
    // werte() applies the hold here too, so a repeat cannot switch anything back on while outputs
    // are held back.
    usbSenden(werte(), fehler);
    if (fehler) portGemeldet(nullptr, true);
}

void RelaisAusgabe::BatchAktualisieren() {
    if (gesperrt_) return;
    vorAusgabe();
    if (!einst_.flag(EZ::BATCH)) {
        Batch_Update_Tmr.stoppen();
        return;
    }
    // Unlike the USB repeat, this one reports no failure.
    kanal(Kanal::BATCH).senden(werte());
    gesendet(Kanal::BATCH);
}

}  // namespace sudlino
