/*
 * Compares the calendar arithmetic, formatting and parsing of DatumZeit with fixed expected
 * values, so no result depends on the current time. The tests share no state. Where a loop runs
 * through many cases, the failure message carries the case's input.
 */
#include <gtest/gtest.h>

#include "base/datumzeit.h"

using namespace sudlino;

// The century rule shows in the pair 2100 and 2000: one day after 28 February is 1 March in 2100,
// but 29 February in 2000. Negative spans borrow through every field, so 1 January 2026 minus 1 ms
// is 31 December 2025, 23:59:59.999.
TEST(DatumZeit, PlusUeberMonatsUndJahresenden) {
    const struct {
        DatumZeit von;
        int64_t ms;
        DatumZeit nach;
    } faelle[] = {
        {{2025, 12, 31, 23, 59, 30, 0}, 45'000, {2026, 1, 1, 0, 0, 15, 0}},
        {{2024, 2, 28, 23, 0, 0, 0}, 3'600'000, {2024, 2, 29, 0, 0, 0, 0}},
        {{2023, 2, 28, 23, 0, 0, 0}, 3'600'000, {2023, 3, 1, 0, 0, 0, 0}},
        {{2100, 2, 28, 12, 0, 0, 0}, 86'400'000, {2100, 3, 1, 12, 0, 0, 0}},
        {{2000, 2, 28, 12, 0, 0, 0}, 86'400'000, {2000, 2, 29, 12, 0, 0, 0}},
        {{2026, 4, 30, 23, 59, 59, 999}, 1, {2026, 5, 1, 0, 0, 0, 0}},
        {{2026, 1, 1, 0, 0, 0, 0}, -1, {2025, 12, 31, 23, 59, 59, 999}},
        {{1970, 1, 1, 0, 0, 0, 0}, -86'400'000, {1969, 12, 31, 0, 0, 0, 0}},
        {{2026, 3, 1, 8, 0, 0, 0}, 10LL * 86'400'000, {2026, 3, 11, 8, 0, 0, 0}},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.von.plus(f.ms), f.nach) << f.von.text("dd.mm.yyyy hh:nn:ss") << " + " << f.ms;
    // The count starts at 1970-01-01 00:00, so one second and 5 ms make 1005.
    EXPECT_EQ((DatumZeit{1970, 1, 1, 0, 0, 1, 5}.alsMillisekunden()), 1005);
}

TEST(DatumZeit, Textformate) {
    const DatumZeit d{2026, 3, 7, 9, 5, 4, 0};
    EXPECT_EQ(d.text("dd.mm.yyyy hh:nn"), "07.03.2026 09:05");
    EXPECT_EQ(d.text("dd.mm.yy hh:nn:ss"), "07.03.26 09:05:04");
    // Here mm is the month (03) and nn the minutes (05), even with no separator between the
    // fields.
    EXPECT_EQ(d.text("yyyymmdd_hhnn"), "20260307_0905");
    EXPECT_EQ((DatumZeit{2000, 1, 1}.text("dd.mm.yy")), "01.01.00");
}

TEST(DatumZeit, Lesen) {
    EXPECT_EQ(DatumZeit::lese("07.03.2026 09:05"), (DatumZeit{2026, 3, 7, 9, 5, 0, 0}));
    EXPECT_EQ(DatumZeit::lese("07.03.2026 09:05:04"), (DatumZeit{2026, 3, 7, 9, 5, 4, 0}));
    EXPECT_EQ(DatumZeit::lese("29.02.2024 23:59:59"), (DatumZeit{2024, 2, 29, 23, 59, 59, 0}));
    // Seconds may be left out, but a colon after the minutes demands them, and nothing may follow
    // the last field, not even a blank.
    for (const char* falsch : {"", "07.03.2026", "07.03.2026 09", "31.02.2026 10:00", "29.02.2023 10:00",
                               "07.13.2026 10:00", "00.03.2026 10:00", "07.03.2026 24:00", "07.03.2026 09:60",
                               "07.03.2026 09:05:60", "07-03-2026 09:05", "07.03.2026T09:05", "a7.03.2026 09:05",
                               "07.03.2026 09:05:04x",
                               "07.03.2026 09:05:", "07.03.2026 09:05:04:00", "07.03.2026 09:05 ",
                               // four-digit years only: larger ones overflowed the milliseconds, or
                               // wrapped to a plausible year
                               "01.01.10000 00:00", "01.01.2147483647 00:00", "01.01.4294969296 00:00",
                               "01.01.0000 00:00", "01.01.99999999999999999999 00:00"})
        EXPECT_EQ(DatumZeit::lese(falsch), std::nullopt) << falsch;
    // The four-digit limit binds only the reading: plus() carries on into year 10000.
    const auto letzte = DatumZeit::lese("31.12.9999 23:59:59");
    ASSERT_TRUE(letzte);
    EXPECT_EQ(letzte->plus(1000), (DatumZeit{10000, 1, 1, 0, 0, 0, 0}));
}
