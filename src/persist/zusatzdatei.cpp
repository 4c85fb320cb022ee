/*
 * Reads and writes the extra settings as "key;value" lines. ZusatzLaden fetches the lines, and
 * liesAlle splits each one, checks it with zusatzwertZulaessig and applies it to the settings at
 * once. Keys that are not extra settings are collected in fremdeZusatzwerte, from where
 * zusatzzeilen writes them back after the known ones.
 */
#include "persist/zusatzdatei.h"

#include <algorithm>
#include <cerrno>

#include "base/zahltext.h"

namespace sudlino {

bool zusatzwertZulaessig(int zeile, std::string_view wert) {
    const auto& def = einstellungszeile(zeile);
    if (def.art == Einstellungsart::Auswahl) return std::find(def.liste.begin(), def.liste.end(), wert) != def.liste.end();
    if (def.art == Einstellungsart::Flag) return wert == "0" || wert == "1";
    // Addresses, the token and the push service's texts are free text; the rest counts.
    static constexpr int freieTexte[] = {EZ::FernzugriffAdresse, EZ::FernzugriffToken, EZ::PushURL, EZ::PushThema,
                                         EZ::PushToken, EZ::MqttHost, EZ::MqttBenutzer, EZ::MqttPasswort, EZ::MqttCa,
                                         EZ::MqttPraefix, EZ::MqttTemperaturThema, EZ::MqttTemperaturPfad,
                                         EZ::MqttClientId};
    // A new text setting has to be added to this list; otherwise a value such as "abc" is refused
    // and the whole file counts as damaged.
    if (std::find(std::begin(freieTexte), std::end(freieTexte), zeile) != std::end(freieTexte)) return true;
    return alsGanzzahl(wert).has_value();
}

namespace {
bool liesAlle(const std::vector<std::string>& zeilen, Einstellungen& einst) {
    // Empty lines do not count, so a file made up only of them is damaged.
    bool eine = false;
    for (const std::string& z : zeilen) {
        if (z.empty()) continue;
        // Splits at the first semicolon, so "a;b;c" gives the key "a" and the value "b;c".
        const size_t trenner = z.find(';');
        if (z.find('\0') != std::string::npos || trenner == std::string::npos || trenner == 0) return false;
        eine = true;
        const std::string schluessel = z.substr(0, trenner), wert = z.substr(trenner + 1);
        const auto zeile = zeileZuSchluessel(schluessel);
        // A key that is known but belongs to no extra setting is also kept as foreign and not
        // applied.
        if (!zeile || !istZusatzzeile(*zeile)) {
            einst.fremdeZusatzwerte.emplace_back(schluessel, wert);
            continue;
        }
        if (!zusatzwertZulaessig(*zeile, wert) || !einst.anwenden(*zeile, wert)) return false;
    }
    return eine;
}
}  // namespace

Zusatzstand ZusatzLaden(const std::filesystem::path& pfad, Einstellungen& einst, Lesefehler* fehler) {
    Lesefehler f;
    const auto zeilen = leseZeilen(pfad, Zusatzgrenze, &f);
    if (fehler) *fehler = f;
    einst.ZusatzKorrupt = false;
    // Returns before the foreign values are cleared, so a missing file leaves them as they were.
    // Other read errors count as damage.
    if (!zeilen && f.art == Lesefehler::Art::NichtLesbar && f.nummer == ENOENT) return Zusatzstand::Fehlt;
    // Cleared before reading, since liesAlle appends and a second load would otherwise double the
    // entries.
    einst.fremdeZusatzwerte.clear();
    einst.ZusatzKorrupt = !zeilen || !liesAlle(*zeilen, einst);
    return einst.ZusatzKorrupt ? Zusatzstand::Beschaedigt : Zusatzstand::Gelesen;
}

std::vector<std::string> zusatzzeilen(const Einstellungen& einst) {
    std::vector<std::string> z;
    for (const auto& def : zusatztabelle()) z.push_back(std::string(def.schluessel) + ";" + einst.wert(def.zeile));
    for (const auto& [schluessel, wert] : einst.fremdeZusatzwerte) z.push_back(schluessel + ";" + wert);
    return z;
}

}  // namespace sudlino
