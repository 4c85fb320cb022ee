// OS errors reach the brewer as German sentences with their path, whatever the locale.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <system_error>

#include "base/systemfehler.h"
#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;

TEST(Systemfehler, DeutscheSaetzeMitPfad) {
    const std::pair<int, const char*> faelle[] = {
        {ENOENT, "Datei oder Ordner nicht gefunden"}, {EACCES, "Keine Berechtigung"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger"}, {EROFS, "Datenträger ist schreibgeschützt"},
        {EISDIR, "Ist ein Ordner, keine Datei"}, {ECONNREFUSED, "Verbindung abgelehnt"},
    };
    for (const auto& [nr, text] : faelle) {
        EXPECT_EQ(systemfehlertext(nr), text);
        EXPECT_EQ(systemfehlertext(std::error_code(nr, std::generic_category())), text);
        EXPECT_EQ(systemfehler("/home/brauer/Sudlino/Setup/Setup.txt", nr),
                  std::string("/home/brauer/Sudlino/Setup/Setup.txt: ") + text);
    }
    // One without a text of its own still says which it is.
    EXPECT_EQ(systemfehlertext(EDOM).rfind("Systemfehler " + std::to_string(EDOM) + " (", 0), 0u);
}

// A real failure of the file layer, in a process whose C library speaks English.
TEST(Systemfehler, DateifehlerSindDeutschAuchUnterEnglischerSprache) {
    std::setlocale(LC_ALL, "C");
    test::Tempordner tmp;
    std::string fehler;
    EXPECT_FALSE(schreibeZeilen(tmp / "fehlt" / "Setup.txt", {"x"}, &fehler));
    EXPECT_NE(fehler.find((tmp / "fehlt").string()), std::string::npos) << fehler;
    EXPECT_NE(fehler.find("Datei oder Ordner nicht gefunden"), std::string::npos) << fehler;
}
