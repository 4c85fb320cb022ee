// A brew log of any content through the viewer: parse, redraw, zoom and scroll.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/anzeige.h"
#include "base/dialoge.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/simschleife.h"
#include "base/steuerbefehle.h"
#include "base/uhr.h"
#include "fuzzdatei.h"
#include "log/braulog.h"
#include "log/logansicht.h"

namespace {
// Answers each message with Ok at once, so no run waits for a person.
struct Stumm : sudlino::Dialoge {
    int zeige(const sudlino::Meldung&) override { return sudlino::Ergebnis::Ok; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto pfad = fuzz::fuzzdatei(daten, groesse);
    // Built once and kept for all inputs, so a view already used meets the next file. The order
    // matters: later objects hold on to earlier ones, and static objects are destroyed in reverse.
    static SimSchleife schleife;
    static SimUhr uhr(schleife);
    static Installation inst;
    static Brauprozess bp;
    static Messwerte mw;
    static Aktoren aktoren;
    static Rastplan plan;
    static Einstellungen einst;
    static Prozesshaken haken;
    static Steuerbefehle befehle;
    static Bedienung bedienung;
    static Anzeige anzeige;
    static Warnanzeige warnungen(anzeige);
    static Stumm stumm;
    static Meldungen meldungen(stumm, [] { return Fensterlage{}; }, [] { return std::string("1.0"); });
    static BrauLog log(schleife, inst, uhr, {bp, mw, aktoren}, einst, haken, warnungen, [] { return std::string("x"); });
    static LogAnsicht ansicht(schleife, inst, bp, plan, log, einst, anzeige, meldungen, haken, befehle, bedienung);
    if (!ansicht.dateiLesen(pfad)) return 0;
    // Row 0 stays out of the range; the check after each click holds the view to the same limits,
    // 1 to Zeilen() - 1.
    ansicht.zeigeZeilen(1, ansicht.Zeilen() - 1);
    // The view never leaves the table, whatever the steps, enabled or not.
    constexpr Steuer knoepfe[] = {Steuer::Button24, Steuer::Button19, Steuer::BitBtn14, Steuer::BitBtn15};
    for (size_t i = 0; i < groesse && i < 16; ++i) {
        // The file's own first bytes, 16 at most, also choose the clicks: a byte of 6 gives 6 % 4
        // = 2, BitBtn14.
        befehle.klick(knoepfe[daten[i] % 4]);
        if (ansicht.ErsteZeile() < 1 || ansicht.LetzteZeile() > ansicht.Zeilen() - 1) __builtin_trap();
        const auto& k = ansicht.kurven();
        if (k.ist.size() > static_cast<size_t>(LogAnsicht::Hoechstpunkte) + 1) __builtin_trap();
        // Each band carries two entries per point of the curve: 50 points need 100.
        for (const auto& b : k.baender)
            if (b.size() != 2 * k.ist.size()) __builtin_trap();
    }
    befehle.klick(Steuer::SpeedButton1);
    return 0;
}
