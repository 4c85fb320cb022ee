#pragma once
// Typed keys of the controls the logic knows: `Steuer::BitBtn1`, and for the rows of the
// rest table `zeile(Reihe::Solltempwahl, n)`. The names are the contract with the window
// (objectName) and with the dry run; they come from one catalogue (steuerkatalog.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/steuerkatalog.h"

namespace sudlino {

enum class Steuerart : uint8_t {
    Fenster,          // the main window (title, colour, enabled)
    Taskleiste,       // the taskbar title
    Seitensteuerung,  // a page control; its text is the title of the page in front
    Seite,            // a page of a page control
    Panel,
    Gruppe,           // a group box
    Beschriftung,     // a label with text
    Bild,             // a picture
    Digital,          // a seven-segment display
    Knopf,
    Bildknopf,        // a button with a picture
    Kaestchen,        // a check box
    Feld,             // an edit field
    Auswahl,          // a drop-down list
    Balken,           // a gauge
    Schieber,         // a track bar
    AufAb,            // up-down arrows
    Memo,
    Browser,          // the help page
    Kurve,            // a series of a chart
    Rollbalken,       // a scroll bar
};

// The row kinds of the rest table: the stems of the catalogue's Z entries and the row
// kinds of its R entries.
enum class Reihe : uint8_t {
    Keine,
    Rastwahl, Rastname, Solltempwahl, Solldauerwahl, Dauereinheit,
    Brauerrufwahl, Ruehrwerkwahl, RWEinWahl, RWAusWahl, Ruehreinheit,
    Balken, Restdauerfeld, Resteinheit,
    RastTypBtn, PlusBtn, XBtn, DwnBtn, UpBtn,
    RastNameWahl, RastMeldeWahl, ZF_HA, ZF_RA, ZF_RE,
    ProgressBar,
    Anzahl
};

#define SUDLINO_STEUER_S(n, a) n,
#define SUDLINO_STEUER_Z(s, a) s##1, s##2, s##3, s##4, s##5, s##6, s##7, s##8, s##9, s##10,
#define SUDLINO_STEUER_R(r, n, a, k) n,
enum class Steuer : uint16_t {
    SUDLINO_STEUERKATALOG(SUDLINO_STEUER_S, SUDLINO_STEUER_Z, SUDLINO_STEUER_R)
};
#undef SUDLINO_STEUER_S
#undef SUDLINO_STEUER_Z
#undef SUDLINO_STEUER_R

struct Steuereintrag {
    std::string_view name;
    Steuerart art;
    Reihe reihe;   // Keine for a single control
    int8_t zeile;  // 1 … 10 in its row kind
};

namespace katalog {
#define SUDLINO_STEUER_S(n, a) {#n, Steuerart::a, Reihe::Keine, 0},
#define SUDLINO_STEUER_Z1(s, a, k) {#s #k, Steuerart::a, Reihe::s, k},
#define SUDLINO_STEUER_Z(s, a)                                                                                   \
    SUDLINO_STEUER_Z1(s, a, 1) SUDLINO_STEUER_Z1(s, a, 2) SUDLINO_STEUER_Z1(s, a, 3) SUDLINO_STEUER_Z1(s, a, 4) \
    SUDLINO_STEUER_Z1(s, a, 5) SUDLINO_STEUER_Z1(s, a, 6) SUDLINO_STEUER_Z1(s, a, 7)                            \
    SUDLINO_STEUER_Z1(s, a, 8) SUDLINO_STEUER_Z1(s, a, 9) SUDLINO_STEUER_Z1(s, a, 10)
#define SUDLINO_STEUER_R(r, n, a, k) {#n, Steuerart::a, Reihe::r, k},
inline constexpr Steuereintrag eintraege[] = {
    SUDLINO_STEUERKATALOG(SUDLINO_STEUER_S, SUDLINO_STEUER_Z, SUDLINO_STEUER_R)
};
#undef SUDLINO_STEUER_S
#undef SUDLINO_STEUER_Z1
#undef SUDLINO_STEUER_Z
#undef SUDLINO_STEUER_R

inline constexpr size_t anzahl = std::size(eintraege);
inline constexpr uint16_t keine = UINT16_MAX;

// reihen[r][n]: the control of row n of row kind r, `keine` where the kind has no such row.
inline constexpr auto reihen = [] {
    std::array<std::array<uint16_t, 11>, static_cast<size_t>(Reihe::Anzahl)> t{};
    for (auto& r : t) r.fill(keine);
    for (size_t i = 0; i < anzahl; ++i)
        if (eintraege[i].reihe != Reihe::Keine)
            t[static_cast<size_t>(eintraege[i].reihe)][static_cast<size_t>(eintraege[i].zeile)] =
                static_cast<uint16_t>(i);
    return t;
}();
}  // namespace katalog

inline constexpr size_t Steueranzahl = katalog::anzahl;

constexpr size_t index(Steuer s) { return static_cast<size_t>(s); }
constexpr const Steuereintrag& eintrag(Steuer s) { return katalog::eintraege[index(s)]; }
constexpr std::string_view name(Steuer s) { return eintrag(s).name; }
constexpr Steuerart art(Steuer s) { return eintrag(s).art; }

// Row n of a row kind; a row the kind does not have is a programming error.
Steuer zeile(Reihe r, int n);
// The row kind's row n, or nothing.
std::optional<Steuer> zeileOder(Reihe r, int n);
// The control of that name, or nothing.
std::optional<Steuer> steuerNachName(std::string_view name);

}  // namespace sudlino
