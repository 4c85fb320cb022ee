/*
 * Turns the switching and preparing of a plug into GET requests and judges the JSON answers.
 * Requests are built by befehle(), and answers pass angenommen() before a value in them counts.
 * The pulse time code written by the preparation is computed again to check the answers, so both
 * sides must use pulsTimeCode(). The four rules reach the driver class as function pointers in
 * Tasmotaregeln.
 */
#include "io/outputs/tasmota.h"

#include "io/outputs/jsonantwort.h"

namespace sudlino {

// 11 s gives 110, 12 s gives 112 and 30 s gives 130.
int pulsTimeCode(int sekunden) { return sekunden <= 11 ? sekunden * 10 : sekunden + 100; }

// The inverse: 110 gives 11 s, 130 gives 30 s.
double pulsTimeSekunden(double code) { return code <= 111 ? code / 10.0 : code - 100; }

namespace {

std::vector<HttpAnfrage> befehle(const Steckdose& d, std::initializer_list<std::string> befehle) {
    const auto basis = steckdosenUrl(d.adresse, Tasmota::Port);
    // An empty list tells the caller that the plug cannot be reached, so no order is sent.
    if (!basis) return {};
    // The web password is asked for in the query itself, the user is always "admin".
    const std::string anmeldung = d.passwort.empty() ? "" : "user=admin&password=" + urlKodiert(d.passwort) + "&";
    std::vector<HttpAnfrage> a;
    for (const auto& b : befehle) {
        HttpAnfrage q;
        q.url = *basis + "/cm?" + anmeldung + "cmnd=" + urlKodiert(b);
        q.methode = HttpAnfrage::Methode::Get;
        a.push_back(std::move(q));
    }
    return a;
}

// An answer without the firmware's refusal: a JSON object, no "WARNING" (wrong password),
// no "Command":"Unknown".
std::optional<Jsonantwort> angenommen(const HttpErgebnis& a) {
    if (!erfolg(a)) return std::nullopt;
    auto j = leseJson(a.koerper);
    if (!j || j->at("").art != Jsonwert::Art::Objekt || j->count("WARNING") || jsonText(*j, "Command") == "Unknown")
        return std::nullopt;
    return j;
}

std::vector<HttpAnfrage> einrichtung(const Steckdose& d) {
    return befehle(d, {"PowerOnState 0", "PulseTime1 " + std::to_string(pulsTimeCode(d.selbstabschaltung))});
}

// Each answers with what it set.
bool eingerichtet(const Steckdose& d, const HttpErgebnis& a) {
    const auto j = angenommen(a);
    if (!j) return false;
    // One check serves both preparing requests: an answer without "PowerOnState" must carry the
    // pulse time code, and a missing number compares unequal.
    if (const auto z = jsonZahl(*j, "PowerOnState")) return *z == 0;
    return jsonZahl(*j, "PulseTime1.Set") == pulsTimeCode(d.selbstabschaltung);
}

std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) {
    // The order matters: the switch command restarts the timer, the query then reads it, and
    // bewerten() expects the answers at index 0 and 1.
    if (ein) return befehle(d, {"Power1 On", "PulseTime1"});
    return befehle(d, {"Power1 Off"});
}

Befund bewerten(const Steckdose& d, bool ein, bool, std::span<const HttpErgebnis> antworten,
                         double&) {
    Befund b;
    if (antworten.empty()) return b;
    const auto schalt = angenommen(antworten[0]);
    if (!schalt) return b;
    // "POWER1" only on a device with several relays.
    const auto stellung = jsonText(*schalt, "POWER") ? jsonText(*schalt, "POWER") : jsonText(*schalt, "POWER1");
    // An answer without a state equals neither text and counts as not switched.
    b.geschaltet = stellung == (ein ? "ON" : "OFF");
    if (!ein) return b;
    const auto puls = antworten.size() > 1 ? angenommen(antworten[1]) : std::nullopt;
    const auto gesetzt = puls ? jsonZahl(*puls, "PulseTime1.Set") : std::nullopt;
    const auto rest = puls ? jsonZahl(*puls, "PulseTime1.Remaining") : std::nullopt;
    // For 30 s the set code must be 130 and the rest between 28 and 30 s, codes 128 to 130; a
    // timer that was not restarted soon drops below that. A missing second answer gives false, not
    // "unknown".
    b.zeitgeber = gesetzt && rest && *gesetzt == pulsTimeCode(d.selbstabschaltung) &&
                  pulsTimeSekunden(*rest) >= d.selbstabschaltung - 2 &&
                  pulsTimeSekunden(*rest) <= d.selbstabschaltung;
    return b;
}

}  // namespace

const Zeitgeberregeln Tasmotaregeln = {einrichtung, eingerichtet, schaltanfragen, bewerten};

}  // namespace sudlino
