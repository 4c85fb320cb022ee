#pragma once
// A temporary installation (Setup, Temperatur, Rezepte, the factory settings) and the
// program on a simulated loop, with dialogs answered from a list.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "base/dateidialoge.h"
#include "base/simschleife.h"
#include "base/textdatei.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "persist/einstellungsdatei.h"
#include "persist/passwortschutz.h"
#include "persist/rezeptdatei.h"
#include "ui/sudlino.h"

namespace sudlino::test {

// The lines of a file in UTF-8 (Windows-1252 on disk, "€" is one byte there).
inline std::vector<std::string> zeilenVon(const std::filesystem::path& p) {
    return leseZeilen(p).value_or(std::vector<std::string>{});
}

class Startumgebung : public ::testing::Test {
protected:
    Startumgebung() {
        for (const char* ordner : {"Setup", "Temperatur", "Rezepte"}) std::filesystem::create_directories(tmp / ordner);
        Einstellungen standard;
        verbindePasswortschutz(standard, schutz);
        EXPECT_TRUE(EinstellungenSpeichern(datei("Setup/Standard_Setup.txt"), standard));
    }

    std::filesystem::path datei(std::string_view rel) const { return tmp / rel; }

    // Files are written as the program writes them: passwords protected with the user's key.
    Passwortschutz schutz;

    // A complete settings file written from defaults with some lines changed.
    void einstellungenSchreiben(std::string_view rel, std::vector<std::pair<int, std::string>> aenderungen = {}) {
        Einstellungen e;
        verbindePasswortschutz(e, schutz);
        for (auto& [zeile, wert] : aenderungen) e.setzeWert(zeile, wert);
        ASSERT_TRUE(EinstellungenSpeichern(datei(rel), e));
    }
    // The first `anzahl` lines of a complete file: what a crash mid-write could leave.
    void gekuerztSchreiben(std::string_view rel, size_t anzahl) {
        Einstellungen e;
        verbindePasswortschutz(e, schutz);
        auto z = einstellungszeilen(e);
        z.resize(anzahl);
        ASSERT_TRUE(schreibeZeilen(datei(rel), z));
    }

    Sudlino& starten(Geraete geraete = Geraete::Keine) {
        s = std::make_unique<Sudlino>(schleife, uhr, dialoge, tmp.pfad, geraete);
        s->trockenlauf().setzeDateidialoge(dateidialoge);
        s->hochfahren();
        return *s;
    }
    void sekunden(int n) { schleife.laufe(static_cast<uint64_t>(n) * 1000); }

    std::string roh(std::string_view rel) const { return leseRoh(datei(rel)); }
    bool gibt(std::string_view rel) const { return std::filesystem::exists(datei(rel)); }

    Tempordner tmp;
    SimSchleife schleife;
    SimUhr uhr{schleife};
    Listendialoge dialoge;
    Listendateidialoge dateidialoge;
    std::unique_ptr<Sudlino> s;
};

}  // namespace sudlino::test
