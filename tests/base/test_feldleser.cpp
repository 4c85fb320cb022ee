#include <gtest/gtest.h>

#include "base/feldleser.h"

using namespace sudlino;
using Felder = std::vector<std::string>;

TEST(Feldleser, Leseregel) {
    const struct {
        const char* zeile;
        Felder felder;
    } faelle[] = {
        {"01.01.00 00:00:00;0;21.0", {"01.01.00", "00:00:00", "0", "21.0"}},
        {"21.0;", {"21.0", ""}},                   // trailing ";" adds an empty field
        {"a; ", {"a"}},                            // but not when blanks follow it
        {"a ; b", {"a", "b"}},                     // blanks around ";" are one separator
        {"  a\t\tb\r", {"a", "b"}},                // runs of blanks and control characters
        {"a;;b", {"a", "", "b"}},
        {"\"x y;z\";1", {"x y;z", "1"}},           // quotes hold blanks and ";"
        {"\"sag \"\"hallo\"\"\"", {"sag \"hallo\""}},  // doubled quote stands for one
        {"\"\";", {"", ""}},
        {"\"offen bis zum Ende", {"offen bis zum Ende"}},
        {"Kennung;\"C:\\Sud lino\\\"", {"Kennung", "C:\\Sud lino\\"}},
        {"Gr\xC3\xBC\xC3\x9F""e;1", {"Grüße", "1"}},
    };
    for (const auto& f : faelle) EXPECT_EQ(felder(f.zeile), f.felder) << f.zeile;
}

TEST(Feldleser, LetztesFeldOderKeins) {
    EXPECT_EQ(letztesFeld("01.01.00 00:00:00;0;21.0"), "21.0");
    EXPECT_EQ(letztesFeld("21.0;"), "");
    for (const char* leer : {"", "   ", "\t\r\n"}) EXPECT_EQ(letztesFeld(leer), std::nullopt) << '"' << leer << '"';
}

// What the reader takes, the writer gives back: bare where that holds, else quoted.
TEST(Feldleser, AlsLetztesFeldKommtGleichZurueck) {
    const struct {
        const char* wert;
        const char* geschrieben;
    } faelle[] = {
        {"5", "5"},           {"", ""},
        {"€€€x", "€€€x"},     {";", "\";\""},
        {"a b", "\"a b\""},   {"\"", "\"\"\"\""},
        {"x\"y", "x\"y"},     {" ; ", "\" ; \""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(alsLetztesFeld(f.wert), f.geschrieben) << f.wert;
        EXPECT_EQ(letztesFeld(std::string("USB-Heizung;") + alsLetztesFeld(f.wert)), f.wert) << f.wert;
    }
}
