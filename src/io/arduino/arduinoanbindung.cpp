#include "io/arduino/arduinoanbindung.h"

namespace sudlino {

struct Arduinoanbindung::Geraete {
    explicit Geraete(Schleife& schleife) : empfaenger(schleife) {}
    UdpSender sender;
    UdpEmpfaenger empfaenger;
    SeriellerPort port;
};

Arduinoanbindung::Arduinoanbindung(Schleife& schleife, const Uhr& uhr, Einstellungen& einst, const Aktoren& aktoren,
                                   Brauprozess& bp, const Messwerte& mw, const Rastplan& plan)
    : ArduinoTimer(schleife, "ArduinoTimer", 500, true),
      Tmr_Rcv(schleife, "Tmr_Rcv", IntervallLan, false),
      schleife_(schleife),
      uhr_(uhr),
      aktoren_(aktoren),
      bp_(bp),
      mw_(mw),
      plan_(plan),
      e_(einst, arduinoeinstellungen),
      letzteMeldung_(uhr.tick()) {
    ArduinoTimer.setzeHandler([this] { Verbindungspruefung(); });
    Tmr_Rcv.setzeHandler([this] { Empfangszyklus(); });
    using A = Anlass;
    einst.beiAnlass(EZ::Arduino, {A::Lesen, A::Aenderung}, [this] { KanalAnwenden(); });
    einst.beiAnlass(EZ::ArduinoPortTyp, {A::Lesen, A::Aenderung, A::Gelesen}, [this] { VerbindungsartAnwenden(); });
    einst.beiAnlass(EZ::ArduinoUSBPort, {A::Aenderung}, [this] { SeriellerPortAnwenden(); });
    einst.beiAnlass(EZ::ArduinoIP, {A::Lesen, A::Verlassen}, [this] { AdresseAnwenden(); });
    for (const int zeile : {EZ::ArduinoUDPOut, EZ::ArduinoUDPIn})
        einst.beiAnlass(zeile, {A::Aenderung}, [this] { PortsAnwenden(); });
    adresse_ = e_().adresse;
    ziel_ = ipv4Adresse(adresse_);
    VerbindungsartAnwenden();
}

Arduinoanbindung::~Arduinoanbindung() = default;

void Arduinoanbindung::geraeteVerwenden() {
    if (!g_) g_ = std::make_unique<Geraete>(schleife_);
}

Arduinoverbindung Arduinoanbindung::verbindung() const {
    if (udpBereit_) return Arduinoverbindung::UDP;
    if (seriellBereit_) return Arduinoverbindung::Seriell;
    return Arduinoverbindung::Aus;
}

uint64_t Arduinoanbindung::verworfeneDatagramme() const { return g_ ? g_->empfaenger.verworfen() : 0; }
uint16_t Arduinoanbindung::empfangsport() const { return g_ ? g_->empfaenger.port() : 0; }
bool Arduinoanbindung::seriellOffen() const { return g_ && g_->port.offen(); }

// ---- apply operations ----------------------------------------------------------------

void Arduinoanbindung::VerbindungsartAnwenden() {
    const Verbindungsart art = e_().art;
    if (art == Verbindungsart::Keine) return;
    const bool usb = art == Verbindungsart::USB;
    verbindungsartGewaehlt(art);
    Tmr_Rcv.setzeIntervall(usb ? IntervallUsb : IntervallLan);
    // The link itself changes at the next Verbindungspruefung.
}

void Arduinoanbindung::AdresseAnwenden() {
    const std::string& text = e_().adresse;
    // Runs every second while the channel is on: the rest only when the text changed.
    if (text != adresse_) {
        adresse_ = text;
        ziel_ = ipv4Adresse(text);
        if (!ziel_) protokollieren("Keine IPv4-Adresse: " + text);
        absender_.setzeZiel(ziel_, lokaleNetze());
    }
    if (udpBereit_ || seriellBereit_) Tmr_Rcv.starten();
}

void Arduinoanbindung::PortsAnwenden() { udpBereit_ = false; }

void Arduinoanbindung::SeriellerPortAnwenden() {
    if (!g_ || !seriellBereit_) return;
    seriellSchliessen();
    seriellOeffnen();
}

void Arduinoanbindung::KanalAnwenden() {
    const Arduinoeinstellungen& e = e_();
    seiteNoetig(e.kanal || e.quelle);
}

// ---- the link ------------------------------------------------------------------------

void Arduinoanbindung::Verbindungspruefung() {
    zaehlerMelden();
    if (!g_) return;
    const Arduinoeinstellungen e = e_();
    if (!e.benoetigt()) {
        abbauen();
        return;
    }
    if (e.art == Verbindungsart::LAN) {
        // A port typed into its field counts like one chosen from the list.
        if (udpBereit_ && (e.portAus != portAus_ || e.portEin != portEin_)) udpBereit_ = false;
        if (!udpBereit_) {
            udpEinrichten(e);
            return;
        }
    }
    if (e.art == Verbindungsart::USB) {
        if (!seriellBereit_) {
            udpBereit_ = false;
            seriellBereit_ = true;
            seriellOeffnen();
            Tmr_Rcv.starten();
            udpSchliessen();
            return;
        }
        if (e.seriellerPort != seriellerPort_) SeriellerPortAnwenden();
    }
    // A port in use by another program when the link came up: try again.
    if (udpBereit_ && !g_->empfaenger.offen()) empfaengerOeffnen();
}

void Arduinoanbindung::abbauen() {
    if (seriellBereit_) seriellSchliessen();
    udpBereit_ = seriellBereit_ = false;
    Tmr_Rcv.stoppen();
    udpSchliessen();
    letzteStoerung_.clear();
}

void Arduinoanbindung::udpEinrichten(const Arduinoeinstellungen& e) {
    if (seriellBereit_) seriellSchliessen();
    seriellBereit_ = false;
    udpSchliessen();
    if (!e.portAus.nummer || !e.portEin.nummer) {
        // Not set up; the next check tries again, with whatever the fields hold then.
        stoerung(!e.portAus.nummer ? "Port-OUT ist keine Portnummer: " + e.portAus.text
                                   : "Port-IN ist keine Portnummer: " + e.portEin.text);
        return;
    }
    udpBereit_ = true;
    portAus_ = e.portAus;
    portEin_ = e.portEin;
    Tmr_Rcv.starten();
    absender_.setzeZiel(ziel_, lokaleNetze());
    std::string fehler;
    if (!g_->sender.oeffnen(&fehler)) protokollieren("UDP-Sender: " + fehler);
    empfaengerOeffnen();
}

void Arduinoanbindung::empfaengerOeffnen() {
    std::string fehler;
    if (g_->empfaenger.oeffnen(*portEin_.nummer, [this](const Datagramm& d) { UDPEmpfang(d); }, &fehler)) {
        letzteStoerung_.clear();
        return;
    }
    stoerung("Port-IN " + portEin_.text + " nicht verfügbar: " + fehler);
}

void Arduinoanbindung::udpSchliessen() {
    if (!g_) return;
    g_->empfaenger.schliessen();
    g_->sender.schliessen();
}

void Arduinoanbindung::seriellOeffnen() {
    leser_.zuruecksetzen();
    seriellerPort_ = e_().seriellerPort;
    if (!g_->port.oeffnen(seriellerPort_, Baudrate)) {
        // Not retried until the port, the link type or the need changes.
        protokollieren(g_->port.konfigurationFehlgeschlagen() ? "Config fail" : "No " + seriellerPort_);
        return;
    }
    protokollieren("Connected");
    Tmr_Rcv.setzeIntervall(IntervallUsb);
    Tmr_Rcv.starten();
}

void Arduinoanbindung::seriellSchliessen() {
    Tmr_Rcv.stoppen();
    g_->port.schliessen();
}

// A board unplugged: the port has closed itself; back after a port or type change.
void Arduinoanbindung::seriellVerloren() { protokollieren("No " + seriellerPort_); }

// ---- the cycle -----------------------------------------------------------------------

void Arduinoanbindung::Empfangszyklus() {
    Tmr_Rcv.stoppen();
    if (g_) {
        const Arduinoeinstellungen& e = e_();
        const bool lan = e.art == Verbindungsart::LAN, usb = e.art == Verbindungsart::USB;
        if (lan && e.kanal && udpBereit_) udpSenden();
        if (usb && seriellBereit_) {
            if (e.empfang()) seriellLesen();
            else seriellVerwerfen();
            // A command may have changed the settings meanwhile.
            if (e_().kanal) seriellSenden();
        }
    }
    // A command's dialog lets the loop run on: the link may have gone meanwhile.
    if (udpBereit_ || seriellBereit_) Tmr_Rcv.starten();
}

void Arduinoanbindung::StatusSenden() {
    if (!g_) return;
    const Arduinoeinstellungen& e = e_();
    if (!e.kanal) return;
    if (e.art == Verbindungsart::LAN && udpBereit_) udpSenden();
    if (e.art == Verbindungsart::USB && seriellBereit_) seriellSenden();
}

std::string Arduinoanbindung::Statustelegramm() const {
    Statuswerte w;
    const bool gehalten = ausgaengeGehalten();
    for (Ausgang a : alleAusgaenge) w.ausgaenge[static_cast<size_t>(a)] = !gehalten && aktoren_.ein(a);
    w.zustand = bp_.zustand;
    w.sensortyp = e_().sensortyp;
    w.Solltemperatur = mw_.Solltemperatur;
    w.Isttemperatur = mw_.Isttemperatur;
    for (int k = 1; k <= Rastplan::Anzahl; ++k) w.zusatzfunktionen[static_cast<size_t>(k - 1)] = plan_.zusatzfunktion(k);
    return sudlino::Statustelegramm(w);
}

void Arduinoanbindung::udpSenden() {
    vorSenden();
    const bool gesendet =
        g_->sender.offen() && ziel_ && g_->sender.senden(*ziel_, *portAus_.nummer, Statustelegramm());
    if (!gesendet) protokollieren("IP antwortet nicht");
}

// What is waiting, without waiting for more; a partial line stays for the next run.
void Arduinoanbindung::seriellLesen() {
    if (!g_->port.offen()) return;
    // Its own buffer: a command may open a dialog, during which the loop runs on.
    std::string gelesen;
    const bool ok = g_->port.lesen(gelesen);
    const std::string_view bytes = gelesen;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t n = 0;
        const auto e = leser_.naechstes(bytes.substr(pos), n);
        pos += n;
        if (!e) break;
        if (e->art == Seriellleser::Ereignis::Art::Befehl) {
            befehl(e->befehl, true);
        } else if (e->messwert) {
            // A line that is no number (a command line, garbage) leaves the values as they are.
            vorwert_ = messwert_;
            rohtext_ = e->zeile;
            messwert_ = *e->messwert;
            plausibilitaetPruefen("USB-IN - " + zeitText() + " - " + e->zeile + " °C");
        }
    }
    if (!ok) seriellVerloren();
}

// Nothing is taken while the board is not the source, and nothing of it kept for later:
// a command pressed then must not act when the source is switched to the board.
void Arduinoanbindung::seriellVerwerfen() {
    if (!g_->port.offen()) return;
    leser_.zuruecksetzen();
    std::string weg;
    if (!g_->port.lesen(weg)) seriellVerloren();
}

void Arduinoanbindung::seriellSenden() {
    if (!g_ || !g_->port.offen()) return;
    vorSenden();
    // A few milliseconds at most: a board that does not take 19 bytes is gone.
    if (!g_->port.schreiben(Statustelegramm(), 2)) seriellVerloren();
}

void Arduinoanbindung::UDPEmpfang(const Datagramm& d) {
    if (!e_().empfang()) return;
    const auto urteil = absender_.pruefe(d.absender);
    if (urteil == Absenderpruefung::Urteil::Fremd) {
        ++fremde_.gesamt;
        return;
    }
    // The listener keeps at most 65 bytes: enough to tell a datagram of more than 64.
    const auto m = Messtelegramm::lesen(d.bytes);
    if (!m) {
        ++ungueltige_;
        return;
    }
    if (urteil == Absenderpruefung::Urteil::Kandidat) {
        // Only a temperature shows a board; a bare command of an unknown host is not carried out.
        if (!m->messwert || m->nurBefehl()) {
            ++fremde_.gesamt;
            return;
        }
        absender_.binden(d.absender);
        protokollieren("Arduino gefunden: " + ipv4Text(d.absender));
    }
    befehl(m->befehl, false);
    if (!m->messwert) {
        // Its temperature is not read; its command counted all the same.
        ++ungueltige_;
        return;
    }
    vorwert_ = messwert_;
    rohtext_ = m->rohtext;
    messwert_ = *m->messwert;
    if (m->nurBefehl()) {
        protokollieren("Arduinoschaltbefehl empfangen");
        messwert_ = vorwert_;  // the command carries no temperature
        return;
    }
    plausibilitaetPruefen("UDP-IN - " + zeitText() + " - " + rohtext_ + " °C");
}

void Arduinoanbindung::befehl(Fernbefehl b, bool seriell) {
    if (!befehle_) return;
    switch (b) {
        case Fernbefehl::Pause:
            if (bp_.zustand != Zustand::Pausiert) befehle_->Pause();
            break;
        case Fernbefehl::Start:
            if (bp_.zustand != Zustand::Laeuft) befehle_->Start();
            break;
        case Fernbefehl::Ende:
            if (bp_.zustand == Zustand::Beendet) break;
            // Over the serial link the stop shows no end notice; over UDP it does.
            if (seriell) bp_.Fernstopp = true;
            befehle_->Stop();
            break;
        case Fernbefehl::Keiner: break;
    }
}

void Arduinoanbindung::plausibilitaetPruefen(const std::string& zeile) {
    // Compared with the message before, accepted or not.
    const double d = messwert_ - vorwert_;
    if (messwert_ < Untergrenze || messwert_ >= Obergrenze || d < -Hoechstsprung || d > Hoechstsprung) {
        protokollieren("Temperaturwert unplausibel");
        return;
    }
    protokollieren(zeile);
    temperatur_ = rohtext_;
    ++angenommen_;
    temperaturAngenommen(temperatur_);
}

// ---- the protocol --------------------------------------------------------------------

void Arduinoanbindung::zaehlerMelden() {
    if (static_cast<uint32_t>(uhr_.tick() - letzteMeldung_) < Meldeabstand) return;
    letzteMeldung_ = uhr_.tick();
    melden(fremde_, fremde_.gesamt, "Fremde Datagramme ignoriert: ");
    melden(verworfene_, verworfeneDatagramme(), "Datagramme verworfen (Überlast): ");
}

void Arduinoanbindung::melden(Zaehler& z, uint64_t stand, const char* text) {
    if (stand <= z.gemeldet) return;
    protokollieren(text + std::to_string(stand - z.gemeldet));
    z.gemeldet = stand;
}

void Arduinoanbindung::stoerung(const std::string& zeile) {
    if (zeile == letzteStoerung_) return;
    protokollieren(zeile);
    letzteStoerung_ = zeile;
}

const std::string& Arduinoanbindung::zeitText() {
    const DatumZeit jetzt = uhr_.jetzt();
    const int64_t sekunde = jetzt.alsMillisekunden() / 1000;
    if (sekunde != zeitSekunde_) {
        zeitSekunde_ = sekunde;
        zeitText_ = jetzt.text("dd.mm.yyyy hh:nn:ss");
    }
    return zeitText_;
}

}  // namespace sudlino
