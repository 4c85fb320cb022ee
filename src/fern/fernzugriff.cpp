/*
 * Turns the settings into a running or stopped HTTP server, and remote commands into clicks on the
 * program's own controls. The settings' occasions lead to anwenden, which keeps the server off
 * until freigeben has been called. Commands from the page and from MQTT meet in ausfuehren, where
 * the rights are checked before the control; the log entry and the fresh state follow only on
 * success. FernTimer pushes the state and an open brewer call while the server runs. The token has
 * to be ready before the server starts and before the address is built, since both use token_.
 */
#include "fern/fernzugriff.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/text8bit.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {
constexpr std::string_view Warngrund = "Fernzugriff";
constexpr std::array<int, 6> serverzeilen{EZ::Fernzugriff,      EZ::FernzugriffPort,    EZ::FernzugriffAdresse,
                                          EZ::FernzugriffToken, EZ::FernzugriffSteuern, EZ::FernzugriffStart};

// The reason goes into the JSON unescaped, so it must hold no quote, backslash or line break; the
// callers here pass fixed texts.
Fernantwort fehler(int status, std::string_view grund) {
    return {status, "{\"fehler\":\"" + std::string(grund) + "\"}"};
}
}  // namespace

std::string brauerrufJson(const Brauerrufanfrage& a) {
    std::string text = a.text;
    std::replace(text.begin(), text.end(), '\r', '\n');
    // The dialog's buttons are Yes, No, OK, Abort; the answers ok, alarm, ruehrwerk, heizung.
    nlohmann::json knoepfe = nlohmann::json::array();
    for (const auto& b : a.beschriftungen) knoepfe.push_back(b);
    return nlohmann::json{{"text", text}, {"knoepfe", knoepfe}}.dump();
}

std::string neuerFerntoken() {
    std::array<unsigned char, 16> bits{};
    // sodium_init gives 1 when the library was ready before, so only a negative value is a
    // failure; the caller then gets an empty text.
    if (sodium_init() < 0) return {};
    randombytes_buf(bits.data(), bits.size());
    // Two digits for each of the 16 bytes and the closing zero that sodium_bin2hex writes make 33;
    // the zero is left out of the result.
    std::array<char, 33> hex{};
    sodium_bin2hex(hex.data(), hex.size(), bits.data(), bits.size());
    sodium_memzero(bits.data(), bits.size());
    return std::string(hex.data(), 32);
}

std::string lanAdresseDesRechners() {
    ifaddrs* liste = nullptr;
    std::string gefunden = "127.0.0.1";
    if (getifaddrs(&liste) != 0) return gefunden;
    for (const ifaddrs* i = liste; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_LOOPBACK)) continue;
        char text[INET_ADDRSTRLEN];
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (inet_ntop(AF_INET, &a->sin_addr, text, sizeof text) && istLanAdresse(text)) {
            gefunden = text;
            // Leaves the loop, not the function, so that the list is still freed below.
            break;
        }
    }
    freeifaddrs(liste);
    return gefunden;
}

// The lambdas read zustand, logpfad and brauerruf at the time of the call, so the owner may set
// these after construction. They hold the object's address, so it must not move.
Fernzugriff::Fernzugriff(Schleife& schleife, const Uhr& uhr, const Installation& inst, Einstellungen& einst,
                         Brauprozess& bp, Anzeige& anzeige, Steuerbefehle& befehle,
                         Warnanzeige& warnungen, Passwortschutz* schutz)
    : FernTimer(schleife, "FernTimer", 1000),
      uhr_(uhr),
      inst_(inst),
      einst_(einst),
      bp_(bp),
      anzeige_(anzeige),
      befehle_(befehle),
      warnungen_(warnungen),
      schutz_(schutz),
      server_(schleife, {[this] { return zustand(); },
                         [this](const Fernauftrag& b, const std::string& von) { return ausfuehren(b, von); },
                         [this] { return logpfad(); }}),
      push_(schleife, einst, bp, warnungen),
      mqtt_(schleife, uhr, inst, einst, bp, warnungen, schutz) {
    FernTimer.setzeHandler([this] { veroeffentlichen(); });
    mqtt_.zustand = [this] { return zustand(); };
    mqtt_.befehl = [this](const Fernauftrag& b) { return ausfuehren(b, "MQTT"); };
    for (const int z : serverzeilen) einst_.beiAnlass(z, {Anlass::Lesen, Anlass::Aenderung, Anlass::Verlassen}, [this] {
        anwenden();
    });
}

void Fernzugriff::freigeben() {
    freigegeben_ = true;
    push_.freigeben();
    // push_ is released first so that it can take the report held back until now; std::exchange
    // empties the store, so the report goes out once.
    if (!notabschaltung_.empty()) push_.melden({"Notabschaltung", std::exchange(notabschaltung_, {}), 5, "rotating_light"});
    mqtt_.freigeben();
    anwenden();
}

void Fernzugriff::notabschaltungMelden(const std::string& text) {
    std::string zeile = text;
    std::replace(zeile.begin(), zeile.end(), '\r', '\n');
    // The event stays set for the page, while push_ gets the report a single time. Before the
    // release the text waits in notabschaltung_, where a second report replaces the first.
    server_.ereignisSetzen("notabschaltung",
                           nlohmann::json{{"text", zeile}, {"zeit", uhr_.jetzt().text("dd.mm.yyyy hh:nn:ss")}}.dump());
    mqtt_.notabschaltung(zeile);
    if (freigegeben_) push_.melden({"Notabschaltung", zeile, 5, "rotating_light"});
    else notabschaltung_ = zeile;
}

// The state, and the brewer call's text while one is open.
void Fernzugriff::veroeffentlichen() {
    const Brauerrufanfrage* ruf = brauerruf();
    server_.ereignisSetzen("brauerruf", ruf ? brauerrufJson(*ruf) : std::string());
    server_.veroeffentlichen(zustand());
}

void Fernzugriff::anwenden() {
    if (!freigegeben_ || !einst_.flag(EZ::Fernzugriff)) {
        if (server_.laeuft()) server_.stoppen();
        FernTimer.stoppen();
        laeuftMit_.clear();
        warnungen_.aufheben(Warngrund);
        adresseSetzen({});
        return;
    }
    // A token shorter than the 128 bits is too easily guessed.
    tokenBereitstellen();
    Fernserver::Rahmen r;
    const std::string& adresse = einst_.wert(EZ::FernzugriffAdresse);
    // Without a typed address: every interface, but only peers of the LAN.
    r.adresse = adresse.empty() ? "0.0.0.0" : adresse;
    r.nurLan = adresse.empty();
    // Text that is no number becomes -1 and so fails the same range check as 70000 does.
    r.port = alsGanzzahl(einst_.wert(EZ::FernzugriffPort)).value_or(-1);
    r.token = token_;
    r.seitenordner = inst_.pfad("Fern");
    const std::string mit = r.adresse + "|" + std::to_string(r.port) + "|" + r.token;
    // Whether the server runs is asked as well, so a start that failed is tried again at the next
    // occasion even with the same settings. An unchanged, running server is left alone and keeps
    // its streams.
    if (server_.laeuft() && mit == laeuftMit_) return;
    std::string grund;
    if (r.port < 0 || r.port > 65535) grund = "Port \"" + einst_.wert(EZ::FernzugriffPort) + "\" ungültig";
    else if (!server_.starten(r, grund)) server_.stoppen();
    if (!grund.empty()) {
        laeuftMit_.clear();
        FernTimer.stoppen();
        warnungen_.melden(Warngrund, "Fernzugriff aus: " + grund);
        adresseSetzen({});
        return;
    }
    laeuftMit_ = mit;
    FernTimer.starten();
    warnungen_.aufheben(Warngrund);
    adresseSetzen(seitenadresse(lanAdresseDesRechners()));
}

void Fernzugriff::adresseSetzen(std::string a) {
    // Only a real change reaches the label and the signal, so repeated calls with an empty address
    // stay silent.
    if (a == adresse_) return;
    adresse_ = std::move(a);
    anzeige_.setzeText(Steuer::LabelFernAdresse, adresse_.empty() ? "Fernzugriff ist aus." : adresse_);
    adresseGeaendert(adresse_);
}

// 403 means the settings forbid the command, 409 that the program cannot take it at this moment;
// neither reaches the log. The server and MQTT both come through here, so a check added here holds
// for both.
Fernantwort Fernzugriff::ausfuehren(const Fernauftrag& b, const std::string& von) {
    if (!einst_.flag(EZ::FernzugriffSteuern)) return fehler(403, "Steuern nicht erlaubt");
    const auto& eintrag = fernauftragseintrag(b.art);
    // Resuming a pause is control; a fresh start needs its own right.
    if (b.art == Fernart::Start && bp_.zustand != Zustand::Pausiert && !einst_.flag(EZ::FernzugriffStart))
        return fehler(403, "Start nicht erlaubt");
    std::string was(eintrag.anzeige);
    if (b.art == Fernart::Brauerruf) {
        if (!brauerrufBeantworten(rufergebnis(b.antwort))) return fehler(409, "kein Brauerruf offen");
        was += " " + std::string(rufantwortname(b.antwort));
    } else {
        // Each command other than Brauerruf needs a control in its table entry, as knopf is read
        // without a test.
        const Steuer k = *eintrag.knopf;
        if (!anzeige_.sichtbar(k) || !anzeige_.aktiv(k)) return fehler(409, "jetzt nicht möglich");
        // Nobody stands at the PC to close its "beendet" box: it would hold the stop
        // half done (outputs off, the brew still running) until someone does.
        bp_.Fernstopp = b.art == Fernart::Stopp;
        const bool geklickt = befehle_.klick(k);
        // Taken back before the result is looked at, so a refused click does not leave the next
        // stop at the PC marked as a remote one.
        bp_.Fernstopp = false;
        if (!geklickt) return fehler(409, "jetzt nicht möglich");
    }
    protokollieren("Fernbefehl: " + was + " von " + von);
    // The phone sees the effect at once, not with the next second.
    veroeffentlichen();
    mqtt_.zustandSenden();
    return {200, "{\"ok\":true}"};
}

// The token in clear for the server and the QR code; in the settings (and so in
// "Setup\Zusatz.txt") protected like the plug passwords when a key can be had. A token
// typed in clear is taken and protected; one that cannot be opened is replaced.
void Fernzugriff::tokenBereitstellen() {
    const std::string& wert = einst_.wert(EZ::FernzugriffToken);
    std::string klar = wert;
    bool offen = true;  // the setting holds the token in clear
    if (Passwortschutz::istGeschuetzt(wert)) {
        // Without schutz_ a protected value cannot be opened and counts as damaged, which leads to
        // a new token below.
        const Entschluesselt e = schutz_ ? schutz_->entschluesseln(wert) : Entschluesselt{{}, true};
        klar = e.beschaedigt ? std::string() : e.klartext;
        offen = false;
    }
    // A token shorter than the 128 bits is too easily guessed.
    if (klar.size() < 32) {
        klar = neuerFerntoken();
        offen = true;
    }
    if (offen) {
        const std::string geschuetzt = schutz_ ? schutz_->schuetzen(klar) : std::string();
        const std::string neu = geschuetzt.empty() ? klar : geschuetzt;
        // Written only when it differs: with no key and an unchanged token in clear, the setting
        // is left alone.
        if (neu != wert) einst_.setzeWert(EZ::FernzugriffToken, neu);
        if (schutz_ && geschuetzt.empty())
            warnungen_.melden("Fernzugriff-Token", "Fernzugriff-Token ungeschützt gespeichert: " + schutz_->fehler());
        else warnungen_.aufheben("Fernzugriff-Token");
    }
    token_ = klar;
}

std::string Fernzugriff::seitenadresse(const std::string& host) const {
    const std::string& adresse = einst_.wert(EZ::FernzugriffAdresse);
    const std::string h = adresse.empty() ? host : adresse;
    // A colon marks an IPv6 address, which needs brackets so that its own colons are not taken for
    // the one before the port.
    const bool v6 = h.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + h + "]" : h) + ":" + einst_.wert(EZ::FernzugriffPort) +
           "/?token=" + token_;
}

// One line per command, appended with one write, like the brew log's lines.
void Fernzugriff::protokollieren(const std::string& zeile) {
    const auto pfad = inst_.pfad("log\\Fernzugriff.log");
    std::error_code fehlt;
    std::filesystem::create_directories(pfad.parent_path(), fehlt);
    const std::string text = utf8NachCp1252(uhr_.jetzt().text("dd.mm.yyyy hh:nn:ss") + " " + zeile) + "\r\n";
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        warnungen_.melden("Fernzugriff-Log", "Fernzugriff-Log nicht schreibbar: " + pfad.string());
        return;
    }
    // A partial write counts as failed too. The command has been carried out by then, so only a
    // warning follows, and the next complete line lifts it.
    const bool ganz = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (ganz) warnungen_.aufheben("Fernzugriff-Log");
    else warnungen_.melden("Fernzugriff-Log", "Fernzugriff-Log nicht schreibbar: " + pfad.string());
}

}  // namespace sudlino
