#pragma once
// Remote access from the LAN (the phone page): the server of "Setup\Zusatz.txt"'s
// "Fernzugriff…" lines and what a remote command may do. A command is carried out as
// the click on its control would be (the same command table, the control's enabled
// state), after the rights of the settings: "Steuern erlauben" for the brewer call,
// pause, resume, stop and alarm mode, and "Start erlauben" besides for a fresh start.
// Each command carried out is written to the log "log\Fernzugriff.log" with its sender.
// The server only runs once the owner allows it (the real program, the real-time dry
// run), never in virtual time.
#include <filesystem>
#include <functional>
#include <string>

#include "base/anzeige.h"
#include "base/brauerrufdialog.h"
#include "base/installation.h"
#include "base/schleife.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "base/uhr.h"
#include "base/warnanzeige.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "fern/fernserver.h"
#include "fern/mqttdienst.h"
#include "fern/pushdienst.h"
#include "persist/passwortschutz.h"

namespace sudlino {

// The brewer call as the phone shows it: {"text":…,"knoepfe":[…4]}, the dialog's line
// breaks as "\n", the captions in the order of the answers ok, alarm, ruehrwerk, heizung.
std::string brauerrufJson(const Brauerrufanfrage& a);

// A fresh token: 128 random bits as 32 hex digits.
std::string neuerFerntoken();
// The first address of this computer in the LAN (IPv4), else the loopback's.
std::string lanAdresseDesRechners();

class Fernzugriff {
public:
    Fernzugriff(Schleife& schleife, const Uhr& uhr, const Installation& inst, Einstellungen& einst,
                Brauprozess& bp, Anzeige& anzeige, Steuerbefehle& befehle, Warnanzeige& warnungen,
                Passwortschutz* schutz = nullptr);
    Fernzugriff(const Fernzugriff&) = delete;
    Fernzugriff& operator=(const Fernzugriff&) = delete;

    // The state line the page shows (the dry run's trace line), set by the owner's owner.
    std::function<std::string()> zustand = [] { return std::string("{}"); };
    // Answers the open brewer-call dialog with a result of its buttons; false when none
    // is open.
    std::function<bool(int ergebnis)> brauerrufBeantworten = [](int) { return false; };
    // The brewer-call dialog being shown, none while no call is open.
    std::function<const Brauerrufanfrage*()> brauerruf = [] { return nullptr; };
    // The brew log in use or last used (GET /api/log).
    std::function<std::filesystem::path()> logpfad = [] { return std::filesystem::path(); };

    // Hands the state to the push stream once a second while the server runs.
    Timer FernTimer;

    // The push service's notifications (ntfy), sent from the same moment on.
    Pushdienst& push() { return push_; }
    // The home-automation broker, commands through the same rights, table and log.
    Mqttdienst& mqtt() { return mqtt_; }

    // From now on the settings decide whether the server runs.
    void freigeben();
    // The settings' state applied: the server started, moved or stopped.
    void anwenden();

    // All outputs were switched off behind the program's back (the guardian's report of
    // the last run, a freeze): shown on the page from now on and sent as a notification
    // once, on release if it comes before.
    void notabschaltungMelden(const std::string& text);

    // The command from `von` (an address), as the server hands it over on the loop.
    Fernantwort ausfuehren(const Fernauftrag& b, const std::string& von);

    // The page's address with the token while the server runs, else empty; also the text
    // of LabelFernAdresse. The settings page shows it as a QR code.
    Signal<const std::string&> adresseGeaendert;
    const std::string& adresse() const { return adresse_; }

    bool laeuft() const { return server_.laeuft(); }
    int port() const { return server_.port(); }
    // The page's address for the QR code ("http://HOST:PORT/?token=…"), with `host` for
    // an address listened on by all.
    std::string seitenadresse(const std::string& host) const;

private:
    void protokollieren(const std::string& zeile);
    void veroeffentlichen();

    const Uhr& uhr_;
    const Installation& inst_;
    Einstellungen& einst_;
    Brauprozess& bp_;  // Fernstopp for the stop from outside
    Anzeige& anzeige_;
    Steuerbefehle& befehle_;
    Warnanzeige& warnungen_;
    Passwortschutz* schutz_;  // none: the token is kept in clear
    std::string token_;       // in clear, for the server and the QR code
    void tokenBereitstellen();
    Fernserver server_;
    Pushdienst push_;
    Mqttdienst mqtt_;
    bool freigegeben_ = false;
    std::string notabschaltung_;  // not yet sent: it came before the release
    std::string laeuftMit_;
    std::string adresse_;
    void adresseSetzen(std::string a);  // the settings the running server was started with
};

}  // namespace sudlino
