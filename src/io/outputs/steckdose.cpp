#include "io/outputs/steckdose.h"

#include <algorithm>
#include <cctype>

namespace sudlino {

Steckdosen steckdosenAus(const Einstellungen& einst) {
    Steckdosen s;
    for (int i = 0; i < 4; ++i) {
        Steckdose& d = s[static_cast<size_t>(i)];
        d.benutzt = einst.flag(EZ::IPHeizungFlag + i);
        d.adresse = einst.wert(EZ::IPHeizungAdresse + i);
        d.benutzer = einst.wert(EZ::UserNameHeizung + i);
        d.passwort = einst.wert(EZ::PasswordHeizung + i);
    }
    return s;
}

namespace {

bool hostname(std::string_view a) {
    if (a.empty() || a.size() > 253) return false;
    size_t anfang = 0;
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
    return std::count(innen.begin(), innen.end(), ':') >= 2 &&
           std::all_of(innen.begin(), innen.end(),
                       [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
}

}  // namespace

bool gueltigeAdresse(std::string_view adresse) { return hostname(adresse) || ipv6InKlammern(adresse); }

}  // namespace sudlino
