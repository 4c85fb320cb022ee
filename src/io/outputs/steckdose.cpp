/*
 * Reads the plug settings and turns user-entered addresses into base URLs. steckdosenUrl() splits
 * off an optional port and lets gueltigeAdresse() check the rest, so that nothing but a host name,
 * an IPv4 address or a bracketed IPv6 address gets into a URL. urlKodiert() escapes text meant for
 * a part of a URL.
 */
#include "io/outputs/steckdose.h"

#include <algorithm>
#include <cctype>

namespace sudlino {

Steckdosen steckdosenAus(const Einstellungen& einst, int selbstabschaltung) {
    Steckdosen s;
    for (size_t i = 0; i < s.size(); ++i) {
        Steckdose& d = s[i];
        d.benutzt = einst.flag(EZ::IPFlags[i]);
        d.adresse = einst.wert(EZ::IPAdressen[i]);
        d.benutzer = einst.wert(EZ::UserNamen[i]);
        d.passwort = einst.wert(EZ::Passwoerter[i]);
        // A list without a selection keeps the plugs of every older installation.
        d.typ = einst.auswahl<Steckdosentyp>(EZ::Steckdosentypen[i]).value_or(Steckdosentyp::Edimax);
        d.selbstabschaltung = selbstabschaltung;
    }
    return s;
}

namespace {

bool hostname(std::string_view a) {
    if (a.empty() || a.size() > 253) return false;
    size_t anfang = 0;
    // The <= lets a trailing dot through to one more round, where the empty part is rejected;
    // "a.b" ends after "b". Dotted IPv4 addresses pass as ordinary labels.
    while (anfang <= a.size()) {
        size_t ende = a.find('.', anfang);
        if (ende == std::string_view::npos) ende = a.size();
        const std::string_view teil = a.substr(anfang, ende - anfang);
        if (teil.empty() || teil.size() > 63 || teil.front() == '-' || teil.back() == '-') return false;
        if (!std::all_of(teil.begin(), teil.end(),
                         [](unsigned char c) { return std::isalnum(c) || c == '-'; }))
            return false;
        anfang = ende + 1;
    }
    return true;
}

bool ipv6InKlammern(std::string_view a) {
    if (a.size() < 4 || a.front() != '[' || a.back() != ']') return false;
    const std::string_view innen = a.substr(1, a.size() - 2);
    // At least two colons, as in "[::1]", tell an IPv6 address from a bracketed word or number.
    return std::count(innen.begin(), innen.end(), ':') >= 2 &&
           std::all_of(innen.begin(), innen.end(),
                       [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

}  // namespace

bool gueltigeAdresse(std::string_view adresse) { return hostname(adresse) || ipv6InKlammern(adresse); }

std::optional<std::string> steckdosenUrl(std::string_view adresse, int standardport) {
    // The port is after the last ":" outside the brackets of an IPv6 address.
    const size_t klammer = adresse.rfind(']');
    const size_t doppelpunkt = adresse.rfind(':');
    std::string_view host = adresse;
    int port = standardport;
    // "[::1]:8080" gives port 8080; in "[::1]" the last colon lies inside the brackets and the
    // default port stays. An IPv6 address without brackets is split at its last colon, and the
    // rest then fails the host check because of its other colons.
    if (doppelpunkt != std::string_view::npos && (klammer == std::string_view::npos || doppelpunkt > klammer)) {
        host = adresse.substr(0, doppelpunkt);
        const std::string_view p = adresse.substr(doppelpunkt + 1);
        // Five digits at most keep std::stoi within range, and the digit test shuts out the signs
        // and spaces it would accept. "99999" gets this far and falls to the range check.
        if (p.empty() || p.size() > 5 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        port = std::stoi(std::string(p));
        if (port < 1 || port > 65535) return std::nullopt;
    }
    if (!gueltigeAdresse(host)) return std::nullopt;
    return "http://" + std::string(host) + ":" + std::to_string(port);
}

std::string urlKodiert(std::string_view text) {
    static constexpr char ziffern[] = "0123456789ABCDEF";
    std::string aus;
    // Works byte by byte, so "ü" in UTF-8 becomes "%C3%BC". The unsigned type keeps c >> 4 between
    // 0 and 15; a negative char would index before the table.
    for (const unsigned char c : text) {
        const bool frei = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (frei) {
            aus += static_cast<char>(c);
        } else {
            aus += '%';
            aus += ziffern[c >> 4];
            aus += ziffern[c & 15];
        }
    }
    return aus;
}

}  // namespace sudlino
