#pragma once
// A command from the phone page, as the body of POST /api/befehl carries it:
//   {"befehl": "brauerruf", "antwort": "ok"|"alarm"|"ruehrwerk"|"heizung"}
//   {"befehl": "pause"|"start"|"stopp"|"alarm"}
// Read without trusting the sender: anything else (other fields' types, unknown names,
// a body that is no JSON object) is refused with the reason.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/steuer.h"

namespace sudlino {

enum class Fernart { Brauerruf, Pause, Start, Stopp, Alarm };
// The four buttons of the brewer-call dialog, in its order.
enum class Rufantwort { Ok, Alarm, Ruehrwerk, Heizung };

struct Fernauftrag {
    Fernart art = Fernart::Pause;
    Rufantwort antwort = Rufantwort::Ok;  // only for Brauerruf
    bool operator==(const Fernauftrag&) const = default;
};

// A larger body is none of ours and is not parsed.
inline constexpr size_t Befehlsgrenze = 1024;

// The command, or why the body is none.
std::variant<Fernauftrag, std::string> fernauftragLesen(std::string_view koerper);

// What a command does in the window: the control it clicks (none for the brewer call,
// which answers the open dialog) and its name in the log ("Pause").
struct Fernauftragseintrag {
    Fernart art;
    std::string_view name;      // in the body
    std::string_view anzeige;   // in the log line
    std::optional<Steuer> knopf;
};
const Fernauftragseintrag& fernauftragseintrag(Fernart art);

// The dialog's result for an answer (the buttons Yes, No, OK, Abort).
int rufergebnis(Rufantwort a);
std::string_view rufantwortname(Rufantwort a);

}  // namespace sudlino
