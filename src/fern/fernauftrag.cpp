/*
 * Turns the body of a phone command into a Fernauftrag, or into the reason for refusing it. Two
 * constant tables tie the enum values to their names in the body, their controls and their dialog
 * results; reading searches them by name, while the lookup functions index them by enum value.
 */
#include "fern/fernauftrag.h"

#include <array>

#include <nlohmann/json.hpp>

#include "base/dialoge.h"

namespace sudlino {

namespace {
// Start resumes a pause or starts the program afresh; which right it needs is decided
// when it is carried out.
constexpr std::array<Fernauftragseintrag, 5> tabelle{{
    {Fernart::Brauerruf, "brauerruf", "Brauerruf", std::nullopt},
    {Fernart::Pause, "pause", "Pause", Steuer::BitBtn2},
    {Fernart::Start, "start", "Start", Steuer::BitBtn1},
    {Fernart::Stopp, "stopp", "Stopp", Steuer::BitBtn3},
    {Fernart::Alarm, "alarm", "Alarmmodus", Steuer::Button1},
}};

// The rows must stand in the order of Rufantwort, because rufergebnis and rufantwortname use the
// enum value as index.
struct Antworteintrag {
    Rufantwort antwort;
    std::string_view name;
    int ergebnis;
};
constexpr std::array<Antworteintrag, 4> antworten{{
    {Rufantwort::Ok, "ok", Ergebnis::Ja},
    {Rufantwort::Alarm, "alarm", Ergebnis::Nein},
    {Rufantwort::Ruehrwerk, "ruehrwerk", Ergebnis::Ok},
    {Rufantwort::Heizung, "heizung", Ergebnis::Abbruch},
}};

// A missing field and one of another type both give nullopt, so a number under "befehl" is
// reported as missing.
std::optional<std::string> textfeld(const nlohmann::json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
}  // namespace

// Relies on the table having the order of Fernart: Start is value 2 and therefore the third row.
const Fernauftragseintrag& fernauftragseintrag(Fernart art) { return tabelle[static_cast<size_t>(art)]; }

int rufergebnis(Rufantwort a) { return antworten[static_cast<size_t>(a)].ergebnis; }
std::string_view rufantwortname(Rufantwort a) { return antworten[static_cast<size_t>(a)].name; }

std::variant<Fernauftrag, std::string> fernauftragLesen(std::string_view koerper) {
    if (koerper.size() > Befehlsgrenze) return std::string("Befehl zu lang");
    // With exceptions switched off a syntax error comes back as a discarded value, which the next
    // line tests.
    const auto j = nlohmann::json::parse(koerper, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::string("kein JSON-Objekt");
    const auto befehl = textfeld(j, "befehl");
    if (!befehl) return std::string("Feld \"befehl\" fehlt");
    for (const auto& e : tabelle) {
        if (e.name != *befehl) continue;
        Fernauftrag b{e.art};
        // The other commands are complete without an answer; an "antwort" field beside them is
        // ignored.
        if (e.art != Fernart::Brauerruf) return b;
        const auto antwort = textfeld(j, "antwort");
        for (const auto& a : antworten)
            if (antwort && a.name == *antwort) {
                b.antwort = a.antwort;
                return b;
            }
        // Also reached when "antwort" is missing or is no string.
        return std::string("unbekannte Antwort");
    }
    return std::string("unbekannter Befehl");
}

}  // namespace sudlino
