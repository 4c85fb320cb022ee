#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "ui/sudlino.h"
#include "log/logansicht.h"
#include "ui/dialogplatzierung.h"

namespace sudlino {
namespace {

using Zug = std::pair<int, int>;

// A dialog that stays open for a while: the loop goes on meanwhile, as in a modal dialog.
struct OffeneDialoge : Dateidialoge, Logdrucker {
    SimSchleife& schleife;
    uint64_t offen;
    explicit OffeneDialoge(SimSchleife& s, uint64_t ms) : schleife(s), offen(ms) {}
    std::optional<std::filesystem::path> zeige(const Dateianfrage&) override {
        schleife.laufe(offen);
        return std::nullopt;
    }
    Druckergebnis drucken(const LogAnsicht&) override {
        schleife.laufe(offen);
        return Druckergebnis::Abgebrochen;
    }
};

// Loading a recipe or a log, and printing: 50 ms after the dialog opened it is moved
// once to the window's corner + (200, 100); not sooner, so one closed within 50 ms is
// not moved while it is open.
TEST(Dialogplatzierung, DateiUndDruckdialogeRueckenBeisFenster) {
    const struct {
        const char* knopf;
        uint64_t offen;
        std::vector<Zug> zuege;
    } faelle[] = {
        {"BitBtn8", 2000, {{320, 160}}},
        {"BitBtn12", 2000, {{320, 160}}},
        {"BitBtn13", 2000, {{320, 160}}},
        {"BitBtn8", 49, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        SimSchleife schleife;
        SimUhr uhr(schleife);
        test::Listendialoge dialoge;
        test::Tempordner ordner;
        Sudlino s(schleife, uhr, dialoge, ordner.pfad);
        OffeneDialoge offen(schleife, f.offen);
        s.trockenlauf().setzeDateidialoge(offen);
        s.trockenlauf().logansicht().setzeDrucker(&offen);
        std::vector<Zug> zuege;
        s.fenster().dialogplatzierung().verschieben = [&](int links, int oben) { zuege.push_back({links, oben}); };
        s.fenster().fensterlage() = {120, 60};
        Timer& t = s.trockenlauf().timer("TimerDlgMove");
        EXPECT_FALSE(t.aktiv());
        ASSERT_TRUE(s.klick(f.knopf));
        EXPECT_EQ(zuege, f.zuege);
        if (f.zuege.empty()) {
            // Closed before the timer ran out: the timer still fires, finding nothing.
            schleife.laufe(50);
            EXPECT_EQ(zuege, (std::vector<Zug>{{320, 160}}));
        }
        EXPECT_FALSE(t.aktiv());
    }
}

}  // namespace
}  // namespace sudlino
