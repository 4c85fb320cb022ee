#include <gtest/gtest.h>

#include "base/text8bit.h"

using namespace sudlino;

TEST(Text8bit, AlleBytesKommenZurueck) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8NachCp1252(cp1252NachUtf8(byte)), byte) << b;
    }
    std::string alle;
    for (int b = 0; b < 256; ++b) alle += static_cast<char>(b);
    EXPECT_EQ(utf8NachCp1252(cp1252NachUtf8(alle)), alle);
}

TEST(Text8bit, Zeichentabelle) {
    const struct {
        const char* bytes;
        const char* utf8;
    } faelle[] = {
        {"\x80", "€"},       {"\x84", "„"},       {"\x93", "“"},       {"\x96", "–"},  {"\x9F", "Ÿ"},
        {"\xE4\xF6\xFC\xDF", "äöüß"}, {"\xB0" "C", "°C"}, {"\xA0", "\xC2\xA0"},
        {"\x81", "\xC2\x81"},  // unassigned bytes keep their C1 code and so survive a round trip
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(cp1252NachUtf8(f.bytes), f.utf8) << f.utf8;
        EXPECT_EQ(utf8NachCp1252(f.utf8), f.bytes) << f.utf8;
    }
}

TEST(Text8bit, UnbekanntesWirdFragezeichen) {
    EXPECT_EQ(utf8NachCp1252("中"), "?");
    EXPECT_EQ(utf8NachCp1252("a😀b"), "a?b");
    EXPECT_EQ(utf8NachCp1252("Ā"), "?");
    // Broken UTF-8: each stray byte is one unknown character.
    EXPECT_EQ(utf8NachCp1252("a\xFF" "b"), "a?b");
    EXPECT_EQ(utf8NachCp1252("\xC3"), "?");
    EXPECT_EQ(utf8NachCp1252("\xE2\x82" "x"), "??x");
}

// Only the shortest form of a character counts: an overlong one would smuggle a line
// break, a carriage return or a NUL into a line of a file.
TEST(Text8bit, UeberlangeFormenUndUngueltigeCodepunkte) {
    for (const char* falsch : {"\xC0\x8A", "\xC0\x8D", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x8A", "\xF0\x80\x80\x8A",
                               "\xE0\x82\xAC", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        const std::string aus = utf8NachCp1252(std::string("A") + falsch + "B");
        SCOPED_TRACE(testing::PrintToString(aus));
        EXPECT_EQ(aus.front(), 'A');
        EXPECT_EQ(aus.back(), 'B');
        EXPECT_EQ(aus.find_first_not_of("?", 1), aus.size() - 1);
    }
    EXPECT_EQ(utf8NachCp1252("\xE2\x82\xAC"), "\x80");  // "€" in its one right form
}
