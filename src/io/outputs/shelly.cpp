/*
 * Builds the plug's requests and judges its answers, as the four functions collected in
 * Shellyregeln. All requests come from anfrage(), which gives an empty list for an unusable
 * address, and answers pass through objekt(), which accepts only a successful reply holding a JSON
 * object.
 */
#include "io/outputs/shelly.h"

#include "io/outputs/jsonantwort.h"

namespace sudlino {

namespace {

std::vector<HttpAnfrage> anfrage(const Steckdose& d, const std::string& pfad) {
    const auto basis = steckdosenUrl(d.adresse, Shelly::Port);
    if (!basis) return {};
    HttpAnfrage q;
    q.url = *basis + pfad;
    q.methode = HttpAnfrage::Methode::Get;
    if (!d.benutzer.empty()) {
        q.anmeldung = HttpAnfrage::Anmeldung::Basic;
        q.benutzer = d.benutzer;
        q.passwort = d.passwort;
    }
    return {std::move(q)};
}

std::optional<Jsonantwort> objekt(const HttpErgebnis& a) {
    if (!erfolg(a)) return std::nullopt;
    auto j = leseJson(a.koerper);
    // leseJson() files the whole answer under "", so at() finds it in every parsed answer.
    if (!j || j->at("").art != Jsonwert::Art::Objekt) return std::nullopt;
    return j;
}

std::vector<HttpAnfrage> einrichtung(const Steckdose& d) {
    return anfrage(d, "/settings/relay/0?default_state=off");
}

// The relay's settings come back; a "default_state" in them must be the one asked for.
bool eingerichtet(const Steckdose&, const HttpErgebnis& a) {
    const auto j = objekt(a);
    // An answer without the field counts as prepared; only a different text in it is a refusal.
    return j && jsonText(*j, "default_state").value_or("off") == "off";
}

std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) {
    return anfrage(d, ein ? "/relay/0?turn=on&timer=" + std::to_string(d.selbstabschaltung) : "/relay/0?turn=off");
}

Befund bewerten(const Steckdose& d, bool ein, bool, std::span<const HttpErgebnis> antworten, double&) {
    Befund b;
    const auto j = antworten.empty() ? std::nullopt : objekt(antworten[0]);
    if (!j) return b;
    // A missing "ison" equals neither true nor false, so it confirms neither switching on nor off.
    b.geschaltet = jsonWahrheit(*j, "ison") == ein;
    if (!ein) return b;
    const auto rest = jsonZahl(*j, "timer_remaining");
    // A timer just started has at most two seconds gone: with 300 set, 298 to 300 pass, while 297
    // means it was not started anew.
    b.zeitgeber = jsonWahrheit(*j, "has_timer") == true && rest && *rest >= d.selbstabschaltung - 2 &&
                  *rest <= d.selbstabschaltung;
    return b;
}

}  // namespace

const Zeitgeberregeln Shellyregeln = {einrichtung, eingerichtet, schaltanfragen, bewerten};

}  // namespace sudlino
