#include "waechter/abschaltplan.h"

#include <algorithm>
#include <array>

#include "base/textdatei.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {

// Lines 2 … 6 before line 12, as in every reading of the file.
constexpr std::array<std::pair<int, int>, 7> Bereiche = {{
    {EZ::USB, EZ::Arduino},                       // the four channels and the board
    {EZ::LPTPort, EZ::LPTRelais.back()},          // parallel port and its relay choices
    {EZ::Kartentyp, EZ::Batchdateien.back()},     // card type, index, port, relays, scripts
    {EZ::IPHeizungFlag, EZ::Passwoerter.back()},  // plugs: in use, addresses, users, passwords
    {EZ::USBCode1, EZ::LPTCodes.back()},          // the codes of the relay choices
    {EZ::SteckdosentypHeizung, EZ::Selbstabschaltung},  // the plugs' kinds and self-off
    {EZ::ArduinoSensorTyp, EZ::ArduinoUDPOut},  // the board's link and what its telegram names
}};

bool imPlan(int zeile) {
    return std::any_of(Bereiche.begin(), Bereiche.end(),
                       [zeile](const auto& b) { return zeile >= b.first && zeile <= b.second; });
}

}  // namespace

std::string abschaltplan(const Einstellungen& einst) {
    std::string plan;
    for (const auto& [von, bis] : Bereiche) {
        for (int z = von; z <= bis; ++z) {
            const bool passwort = einstellungszeile(z).art == Einstellungsart::Passwort;
            plan += std::to_string(z) + ';' + einzeilig(passwort ? einst.wert(z) : einst.dateiwert(z)) + '\n';
        }
    }
    return plan;
}

bool abschaltplanAnwenden(std::string_view plan, Einstellungen& einst) {
    for (const auto& zeile : zerlegeZeilen(plan)) {
        const auto trenner = zeile.find(';');
        if (trenner == std::string::npos) return false;
        const auto nummer = alsGanzzahl(std::string_view(zeile).substr(0, trenner));
        if (!nummer || *nummer < 1 || *nummer >= Zeilenende || !imPlan(static_cast<int>(*nummer))) return false;
        if (!einst.anwenden(static_cast<int>(*nummer), std::string_view(zeile).substr(trenner + 1))) return false;
    }
    return true;
}

}  // namespace sudlino
