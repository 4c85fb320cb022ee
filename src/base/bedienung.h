#pragma once
// The program as a script works it by control name (the dry run): the controls of the
// main window by their names, those of every other window after the window's name and a
// dot ("Timer.BitBtn1"), and pseudo-names that only report a state of their own
// ("Logansicht"). A window or a pseudo-name registers itself here once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sudlino {

// The fields of one reported object, in the order written (the dry run writes JSON).
class Zustandsschreiber {
public:
    virtual ~Zustandsschreiber() = default;
    virtual void text(std::string_view feld, std::string_view wert) = 0;
    virtual void flag(std::string_view feld, bool wert) = 0;
    virtual void ganzzahl(std::string_view feld, int64_t wert) = 0;
    virtual void zahl(std::string_view feld, double wert) = 0;  // shortest exact form
    virtual void ganzzahlen(std::string_view feld, const std::vector<int64_t>& werte) = 0;
    virtual void zahlen(std::string_view feld, const std::vector<double>& werte) = 0;
};

enum class Handlung : uint8_t {
    Klick,  // a click: buttons, picture buttons, check boxes (toggled), pages (shown)
    Text,   // the text typed into a field, then the field is left
    Wahl,   // an entry chosen in a drop-down list
    Wert,   // a position set: sliders, scroll bars, up-downs, a list by the index of its entry
};

// A window of the program as a script works it.
class Bedienfenster {
public:
    virtual ~Bedienfenster() = default;
    virtual bool kennt(std::string_view name) const = 0;
    // Why the control can never take this action (a click on a label, text into a
    // read-only field); nothing when it can. A script is checked with this before it runs.
    virtual std::optional<std::string> unpassend(Handlung h, std::string_view name) const = 0;
    // The action as the brewer does it. Nothing when it was done, else why it could not
    // be done now (the control is hidden or disabled, the list has no such entry).
    virtual std::optional<std::string> ausfuehren(Handlung h, std::string_view name, const std::string& wert) = 0;
    // The control's state, the fields that apply to it.
    virtual void beobachten(std::string_view name, Zustandsschreiber& aus) const = 0;
};

using Beobachtung = std::function<void(Zustandsschreiber&)>;

class Bedienung {
public:
    // A window beside the main one, its controls named "FENSTER.NAME". A name given twice
    // is a programming error, as is a name with a dot.
    void fensterEintragen(std::string name, Bedienfenster& fenster);
    // A pseudo-name that reports the object written by `beobachten`.
    void beobachtungEintragen(std::string name, Beobachtung beobachten);

    Bedienfenster* fenster(std::string_view name) const;
    const Beobachtung* beobachtung(std::string_view name) const;

    struct Ziel {
        Bedienfenster* fenster;
        std::string_view steuer;  // the control's name within its window
    };
    // "NAME" in `haupt`, "FENSTER.NAME" in that window; nothing for an unknown window or
    // a control its window does not know.
    std::optional<Ziel> ziel(std::string_view voll, Bedienfenster& haupt) const;

private:
    std::map<std::string, Bedienfenster*, std::less<>> fenster_;
    std::map<std::string, Beobachtung, std::less<>> beobachtungen_;
};

}  // namespace sudlino
