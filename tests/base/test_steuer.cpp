/*
 * Checks the two-way mapping between controls and their names, the lookup of controls by row kind
 * and row number, and the order in which a signal calls its listeners. The catalogue tests pair
 * each lookup with its reverse, so a wrong entry shows up from either direction.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "base/signal.h"
#include "base/steuer.h"

using namespace sudlino;

TEST(Steuerkatalog, NamenSindEindeutigUndFuehrenZurueck) {
    std::set<std::string_view> namen;
    for (size_t i = 0; i < Steueranzahl; ++i) {
        const auto s = static_cast<Steuer>(i);
        EXPECT_TRUE(namen.insert(name(s)).second) << name(s);
        EXPECT_EQ(steuerNachName(name(s)), s) << name(s);
    }
    for (const char* kein : {"", "Button", "button1", "Rastwahl11", "Rastwahl0", "Edit20", " BitBtn1"})
        EXPECT_FALSE(steuerNachName(kein)) << kein;
}

TEST(Steuerkatalog, ZeilenDerRasttabelle) {
    struct Fall {
        Reihe reihe;
        int n;
        const char* name;  // nullptr: the row kind has no such row
    };
    // The number in a name need not be the row: Restdauerfeld row 1 is Edit21 and row 10 is
    // Edit30. DwnBtn lacks row 10 and UpBtn lacks row 1.
    const Fall faelle[] = {
        {Reihe::Rastwahl, 1, "Rastwahl1"},       {Reihe::Rastwahl, 10, "Rastwahl10"},
        {Reihe::Restdauerfeld, 1, "Edit21"},     {Reihe::Restdauerfeld, 10, "Edit30"},
        {Reihe::Resteinheit, 3, "Label28"},      {Reihe::Dauereinheit, 2, "Label6"},
        {Reihe::Ruehreinheit, 10, "Label46"},    {Reihe::Balken, 7, "Gauge7"},
        {Reihe::DwnBtn, 9, "DwnBtn9"},           {Reihe::DwnBtn, 10, nullptr},
        {Reihe::UpBtn, 2, "UpBtn2"},             {Reihe::UpBtn, 1, nullptr},
        {Reihe::ZF_RE, 0, nullptr},              {Reihe::Solltempwahl, 11, nullptr},
        {Reihe::Keine, 1, nullptr},
    };
    for (const auto& f : faelle) {
        const auto s = zeileOder(f.reihe, f.n);
        if (!f.name) {
            EXPECT_FALSE(s) << f.n;
            EXPECT_THROW(zeile(f.reihe, f.n), std::out_of_range);
            continue;
        }
        // Stops the test here, because dereferencing an empty result below would be undefined.
        ASSERT_TRUE(s) << f.name;
        EXPECT_EQ(name(*s), f.name);
        EXPECT_EQ(eintrag(*s).reihe, f.reihe);
        EXPECT_EQ(eintrag(*s).zeile, f.n);
    }
}

TEST(Signal, AlleHoererInIhrerReihenfolgeUndTrennen) {
    Signal<int> s;
    std::string spur;
    const auto a = s.verbinden([&](int x) { spur += "a" + std::to_string(x); });
    s.verbinden([&](int x) {
        spur += "b" + std::to_string(x);
        // Connected during a call: heard from the next call on.
        if (x == 1) s.verbinden([&](int y) { spur += "c" + std::to_string(y); });
    });
    s(1);
    EXPECT_EQ(spur, "a1b1");
    // With the first listener gone, the next call must reach b and then c. The x == 1 condition
    // keeps that call from connecting another c.
    s.trennen(a);
    s(2);
    EXPECT_EQ(spur, "a1b1b2c2");
    EXPECT_FALSE(s.leer());
    Signal<> leer;
    EXPECT_TRUE(leer.leer());
    leer();
}
