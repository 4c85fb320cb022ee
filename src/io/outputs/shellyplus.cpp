/*
 * Builds the RPC requests and judges their answers, as the four functions collected in
 * ShellyPlusregeln. Switching on takes two requests, and bewerten() reads the answers by position:
 * first the switching, then the status. The timer start it finds is kept in `merker`, against
 * which the next "on" is measured.
 */
#include "io/outputs/shellyplus.h"

#include <cmath>

#include "io/outputs/jsonantwort.h"

namespace sudlino {

namespace {

HttpAnfrage rpc(const std::string& basis, const std::string& pfad, const Steckdose& d) {
    HttpAnfrage q;
    q.url = basis + "/rpc/" + pfad;
    q.methode = HttpAnfrage::Methode::Get;
    if (!d.passwort.empty()) {
        q.anmeldung = HttpAnfrage::Anmeldung::Digest;
        q.benutzer = "admin";
        q.passwort = d.passwort;
    }
    return q;
}

// A result: HTTP 2xx and a JSON object without an RPC error's "code".
std::optional<Jsonantwort> ergebnis(const HttpErgebnis& a) {
    if (!erfolg(a)) return std::nullopt;
    auto j = leseJson(a.koerper);
    if (!j || j->at("").art != Jsonwert::Art::Objekt || j->count("code")) return std::nullopt;
    return j;
}

std::vector<HttpAnfrage> einrichtung(const Steckdose& d) {
    const auto basis = steckdosenUrl(d.adresse, ShellyPlus::Port);
    if (!basis) return {};
    HttpAnfrage q = rpc(*basis, "Switch.SetConfig", d);
    // rpc() prepares a GET; the configuration travels in a body and therefore needs POST.
    q.methode = HttpAnfrage::Methode::Post;
    q.koerper = R"({"id":0,"config":{"initial_state":"off"}})";
    return {std::move(q)};
}

bool eingerichtet(const Steckdose&, const HttpErgebnis& a) { return ergebnis(a).has_value(); }

std::vector<HttpAnfrage> schaltanfragen(const Steckdose& d, bool ein) {
    const auto basis = steckdosenUrl(d.adresse, ShellyPlus::Port);
    if (!basis) return {};
    if (!ein) return {rpc(*basis, "Switch.Set?id=0&on=false", d)};
    return {rpc(*basis, "Switch.Set?id=0&on=true&toggle_after=" + std::to_string(d.selbstabschaltung), d),
            rpc(*basis, "Switch.GetStatus?id=0", d)};
}

Befund bewerten(const Steckdose& d, bool ein, bool, std::span<const HttpErgebnis> antworten,
                            double& merker) {
    Befund b;
    const auto j = antworten.empty() ? std::nullopt : ergebnis(antworten[0]);
    // Only the presence of "was_on" matters: it tells the state before the command, so its value
    // says nothing about success.
    b.geschaltet = j && jsonWahrheit(*j, "was_on").has_value();
    if (!b.geschaltet || !ein) return b;
    const auto status = antworten.size() > 1 ? ergebnis(antworten[1]) : std::nullopt;
    // For "on" the status decides, so a missing or failed second answer counts as not switched.
    b.geschaltet = status && jsonWahrheit(*status, "output") == true;
    b.zeitgeber = false;
    if (!status) return b;
    const double beginn = jsonZahl(*status, "timer_started_at").value_or(-1);
    const double dauer = jsonZahl(*status, "timer_duration").value_or(-1);
    // The start must lie after the one seen last: with 1000 remembered, 1000 fails and 1060
    // passes. The missing-value default of -1 fails too. The tolerance allows for a duration that
    // comes back as a fraction.
    b.zeitgeber = beginn >= 0 && std::abs(dauer - d.selbstabschaltung) < 0.5 && beginn > merker;
    // Remembered even if the duration was wrong, so the same start cannot pass later.
    if (beginn >= 0) merker = beginn;
    return b;
}

}  // namespace

const Zeitgeberregeln ShellyPlusregeln = {einrichtung, eingerichtet, schaltanfragen, bewerten};

}  // namespace sudlino
