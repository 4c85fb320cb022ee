#pragma once
// WLAN smart plugs: one per output, what a kind of plug is sent to switch, and how its
// answer tells that it switched. Kinds with an auto-off timer of their own (Tasmota,
// Shelly) are prepared once (off after a power cut, the timer) and re-armed by every
// "on": when the program, the PC or the network dies, the plug switches itself off.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/einstellungen.h"
#include "core/geraetearten.h"
#include "io/outputs/httparbeiter.h"

namespace sudlino {

inline constexpr int SelbstabschaltungMin = 5, SelbstabschaltungMax = 600;

struct Steckdose {
    bool benutzt = false;
    std::string adresse;  // host, IPv4 or [IPv6], each with ":port" or without
    std::string benutzer, passwort;
    Steckdosentyp typ = Steckdosentyp::Edimax;
    int selbstabschaltung = 30;  // seconds after the last "on", for the kinds with a timer
    bool operator==(const Steckdose&) const = default;
};
using Steckdosen = std::array<Steckdose, 4>;  // Heizung, Ruehrwerk, Pumpe, Alarm

// The plugs of the page "WLAN-Relais" (lines 84 … 99 and the kinds) with the auto-off
// time in force.
Steckdosen steckdosenAus(const Einstellungen& einst, int selbstabschaltung);

// A host name, an IPv4 address or an IPv6 address in brackets, and nothing else: the
// address goes into a URL, where a "/", "@" or blank would send the request elsewhere.
bool gueltigeAdresse(std::string_view adresse);

// "http://host:port" of an address field, with `standardport` when it names none;
// nothing when the host is not valid or the port not a number 1 … 65535.
std::optional<std::string> steckdosenUrl(std::string_view adresse, int standardport);

// A text as a query value: everything but letters, digits and "-._~" percent-encoded,
// so a password with "&" or "#" cannot add a parameter or cut the URL.
std::string urlKodiert(std::string_view text);

// What the answers of one order say.
struct Befund {
    bool geschaltet = false;         // the plug took the command and says so
    std::optional<bool> zeitgeber;   // "on": whether its timer runs anew; nothing when unknown
};

struct Steckdosenart {
    virtual ~Steckdosenart() = default;
    virtual Steckdosentyp typ() const = 0;
    // Whether the plug switches itself off when the re-arming stops.
    bool selbstabschaltend() const { return beschreibung(typ()).selbstabschaltend; }
    // The requests that prepare the plug, sent before the first switch command and again
    // after a failure; none for a kind without.
    virtual std::vector<HttpAnfrage> einrichtung(const Steckdose& d) const {
        (void)d;
        return {};
    }
    // Whether the plug took a preparing request.
    virtual bool eingerichtet(const Steckdose& d, const HttpErgebnis& a) const {
        (void)d;
        (void)a;
        return true;
    }
    // The requests that switch the plug, in order; none when it cannot be reached
    // (no valid address, no request body).
    virtual std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) const = 0;
    // The answers to the switch requests (fewer when the plug stopped answering).
    // `mitEinrichtung`: the order began with the preparation. `merker` is kept per plug
    // between orders for the kind's own use (it starts at -1 and again after a change).
    virtual Befund bewerten(const Steckdose& d, bool ein, bool mitEinrichtung, std::span<const HttpErgebnis> antworten,
                            double& merker) const = 0;
};

// The rules of a kind with a timer of its own (prepared once, re-armed by every "on"), as
// plain functions its file defines; see Steckdosenart for what each says.
struct Zeitgeberregeln {
    std::vector<HttpAnfrage> (*einrichtung)(const Steckdose& d);
    bool (*eingerichtet)(const Steckdose& d, const HttpErgebnis& a);
    std::vector<HttpAnfrage> (*schaltanfragen)(const Steckdose& d, bool ein);
    Befund (*bewerten)(const Steckdose& d, bool ein, bool mitEinrichtung, std::span<const HttpErgebnis> antworten,
                       double& merker);
};

// A kind that switches itself off, made of its type and its rules.
class Zeitgeberdose : public Steckdosenart {
public:
    Zeitgeberdose(Steckdosentyp typ, const Zeitgeberregeln& regeln) : typ_(typ), regeln_(regeln) {}

    Steckdosentyp typ() const override { return typ_; }
    std::vector<HttpAnfrage> einrichtung(const Steckdose& d) const override { return regeln_.einrichtung(d); }
    bool eingerichtet(const Steckdose& d, const HttpErgebnis& a) const override { return regeln_.eingerichtet(d, a); }
    std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) const override {
        return regeln_.schaltanfragen(d, ein);
    }
    Befund bewerten(const Steckdose& d, bool ein, bool mitEinrichtung, std::span<const HttpErgebnis> antworten,
                    double& merker) const override {
        return regeln_.bewerten(d, ein, mitEinrichtung, antworten, merker);
    }

private:
    Steckdosentyp typ_;
    const Zeitgeberregeln& regeln_;
};

// An HTTP answer 2xx.
inline bool erfolg(const HttpErgebnis& a) { return a.beantwortet && a.status >= 200 && a.status < 300; }

}  // namespace sudlino
