/*
 * Pins down rounding, strict parsing that accepts a text whole or not at all, and output with
 * fixed decimals.
 */
#include <gtest/gtest.h>

#include "base/zahltext.h"

using namespace sudlino;

TEST(Zahltext, RundetHalbeZurGeradenNachbarzahl) {
    // A half goes to the even neighbour: 62.5 gives 62, but 67.5 gives 68. The values 2.4999 and
    // 2.5001 show that only exact halves are treated this way.
    const std::pair<double, int64_t> faelle[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},  {-0.5, 0}, {-1.5, -2},
                                                 {21.5, 22}, {4.5, 4},  {2.4999, 2}, {2.5001, 3}, {67.5, 68},
                                                 {62.5, 62}, {-3.2, -3}};
    for (auto [x, erwartet] : faelle) EXPECT_EQ(runde(x), erwartet) << x;
}

TEST(Zahltext, NurGanzeTexteSindZahlen) {
    EXPECT_EQ(alsZahl("21.0"), 21.0);
    EXPECT_EQ(alsZahl("-3.2"), -3.2);
    EXPECT_EQ(alsZahl(".5"), 0.5);
    EXPECT_EQ(alsZahl("1e2"), 100.0);
    for (const char* kein : {"", "1,2", "abc", "21.0 ", " 21", "1.2.3", "-", ".", "nan", "inf", "0x10", "1e"})
        EXPECT_FALSE(alsZahl(kein)) << kein;
    EXPECT_EQ(alsGanzzahl("007"), 7);
    EXPECT_EQ(alsGanzzahl("-12"), -12);
    for (const char* kein : {"", "1.0", "+", "12a", " 1"}) EXPECT_FALSE(alsGanzzahl(kein)) << kein;
}

TEST(Zahltext, FestkommaMitPunkt) {
    EXPECT_EQ(festkomma(63.45, 1), "63.5");
    EXPECT_EQ(festkomma(72, 1), "72.0");
    // A negative value that rounds to zero must lose its sign.
    EXPECT_EQ(festkomma(-0.04, 1), "0.0");
    EXPECT_EQ(festkomma(-3.2, 1), "-3.2");
}
