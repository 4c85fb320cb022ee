#pragma once
// The dialog port: the logic asks and gets the answer code back synchronously, as
// from a modal dialog. Placement and scale are computed here; the Qt side only
// applies them, and tests answer from a script.
#include <string>
#include <vector>

namespace sudlino {

enum class Dialogart { Warnung, Information };

// Result codes of the message dialogs.
namespace Ergebnis {
constexpr int Ok = 1;
constexpr int Geschlossen = 2;  // close box (and Escape where no Cancel button exists)
constexpr int Abbruch = 3;
constexpr int Ja = 6;
constexpr int Nein = 7;
}  // namespace Ergebnis

struct Platzierung {
    int links = 0, oben = 0;
    double faktor = 1.0;  // scale of size and fonts
};

struct Meldung {
    enum class Form { Rueckfrage, Hinweis };
    Form form = Form::Rueckfrage;
    std::string text;
    Dialogart art = Dialogart::Information;
    bool mitAbbruch = false;                   // buttons {OK} or {OK, Abort}
    bool jaNein = false;                       // with mitAbbruch: the two answer Ja and Nein
    std::vector<std::string> beschriftungen;   // one per button; Hinweis shows "OK"
    Platzierung platz;
    std::string schrift = "Arial";
    int schriftgroesse = 9;                    // points, before scaling
    // What Escape answers: with {OK, Abort} it must not confirm, so it closes.
    int escape() const { return mitAbbruch ? Ergebnis::Geschlossen : Ergebnis::Ok; }
};

class Dialoge {
public:
    virtual ~Dialoge() = default;
    virtual int zeige(const Meldung& m) = 0;
};

}  // namespace sudlino
