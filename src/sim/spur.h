#pragma once
// The trace line of one virtual second: a table of field name → value, read from the
// program. Later fields are appended; existing names are never renamed.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/sudlino.h"
#include "base/bedienung.h"

namespace sudlino {

struct Spurfeld {
    std::string_view name;
    void (*wert)(const Trockenlaufsicht&, std::string& aus);  // appends a JSON fragment
};

const std::vector<Spurfeld>& spurfelder();

// The controls and pseudo-names of --beobachte: each state line ends with
// "Steuerelemente":{"NAME":{…},…}, the names as given.
class Steuerbeobachtung {
public:
    struct Eintrag {
        std::string name;
        const Bedienfenster* fenster = nullptr;  // a control: its window and its name there
        std::string steuer;
        const Beobachtung* beobachtung = nullptr;  // a pseudo-name
    };
    // An unknown name leaves `fehler` saying so, and the observation empty.
    Steuerbeobachtung(const std::vector<std::string>& namen, const Bedienung& bedienung, Bedienfenster& haupt,
                      std::string& fehler);
    bool leer() const { return eintraege_.empty(); }
    void anhaengen(std::string& aus) const;

private:
    std::vector<Eintrag> eintraege_;
};

// Appends the line (without its end) to `aus`.
void spurzeileAnhaengen(std::string& aus, int64_t t, const Sudlino& s, const Steuerbeobachtung* beobachtung = nullptr);
std::string spurzeile(int64_t t, const Sudlino& s);
// The brewer call's line also names its four buttons.
std::string dialogzeile(int64_t t, std::string_view art, const std::string& text, int antwort,
                        const std::array<std::string, 4>* knoepfe = nullptr);
// A file dialog: "oeffnen" or "speichern", its filter and folder, the file chosen or null.
std::string dateidialogzeile(int64_t t, bool speichern, std::string_view filter, std::string_view ordner,
                             const std::optional<std::string>& datei);
// An S: command that could not be done at its time.
std::string bedienfehlerzeile(int64_t t, std::string_view handlung, std::string_view steuerelement,
                              std::string_view fehler);

}  // namespace sudlino
