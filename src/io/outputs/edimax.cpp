/*
 * Builds the two switch requests for a plug, which differ only in their authentication, and judges
 * the answers. The requests need a usable address and a readable body file, else the list is
 * empty. An answer counts when the transfer succeeded and its XML carries OK. The body file is
 * read anew for each switching.
 */
#include "io/outputs/edimax.h"

#include <algorithm>

#include "base/textdatei.h"

namespace sudlino {

namespace {
bool leer(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view getrimmt(std::string_view s) {
    while (!s.empty() && leer(s.front())) s.remove_prefix(1);
    while (!s.empty() && leer(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

bool edimaxAntwortOk(std::string_view antwort) {
    size_t pos = 0;
    while ((pos = antwort.find("<CMD", pos)) != std::string_view::npos) {
        // Moves past the match, so a rejected tag is not found again.
        pos += 4;
        // <CMD> or <CMD id="…">, not <CMDX …>
        if (pos >= antwort.size() || !(antwort[pos] == '>' || leer(antwort[pos]))) continue;
        const size_t zu = antwort.find('>', pos);
        if (zu == std::string_view::npos) return false;
        if (antwort[zu - 1] == '/') continue;  // <CMD … />: no answer in it
        const size_t ende = antwort.find("</CMD>", zu + 1);
        if (ende == std::string_view::npos) return false;
        // The first CMD element with content decides; blanks or line breaks around OK do not
        // matter.
        return getrimmt(antwort.substr(zu + 1, ende - zu - 1)) == "OK";
    }
    return false;
}

std::vector<HttpAnfrage> Edimax::schaltanfragen(const Steckdose& d, bool ein) const {
    const auto basis = steckdosenUrl(d.adresse, Port);
    if (!basis) return {};
    const auto koerper = leseBytes(inst_.pfad(ein ? "curl\\ON.xml" : "curl\\OFF.xml"));
    if (!koerper) return {};
    const std::string url = *basis + "/smartplug.cgi";
    HttpAnfrage basic{url, *koerper, HttpAnfrage::Anmeldung::Basic, d.benutzer, d.passwort};
    HttpAnfrage digest = basic;
    digest.anmeldung = HttpAnfrage::Anmeldung::Digest;
    return {std::move(basic), std::move(digest)};
}

bool Edimax::geschaltet(const HttpErgebnis& a) const { return erfolg(a) && edimaxAntwortOk(a.koerper); }

Befund Edimax::bewerten(const Steckdose&, bool, bool, std::span<const HttpErgebnis> antworten, double&) const {
    // One accepted answer is enough: a refused basic attempt followed by an accepted digest one
    // counts as switched. With no answers the result is false.
    return {std::any_of(antworten.begin(), antworten.end(), [this](const HttpErgebnis& a) { return geschaltet(a); }),
            std::nullopt};
}

}  // namespace sudlino
