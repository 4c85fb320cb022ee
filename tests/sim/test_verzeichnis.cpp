// The dry run on a real installation: its start-up with the safe copy of the settings,
// the saves into it, the shutdown question; and the fresh factory installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <fstream>
#include <functional>

#include "base/textdatei.h"
#include "base/verzeichnissperre.h"
#include "sim/jsonzeile.h"
#include "sim/simlauf.h"
#include "sim/simulator.h"

using namespace simtest;

namespace {

namespace fs = std::filesystem;

const std::string Korrupt = "\"Einstellungen korrupt, letzter sicherer Stand wieder herstellen?\"";
const std::string Beenden = "\"Programm wirklich beenden?\"";

std::string bytes(const fs::path& p) { return sudlino::leseBytes(p).value_or("<fehlt>"); }
void test_schreibeRoh(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

// Every file below `wurzel` with its bytes.
std::map<std::string, std::string> abbild(const fs::path& wurzel) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(wurzel))
        if (e.is_regular_file()) m[fs::relative(e.path(), wurzel).string()] = bytes(e.path());
    return m;
}

// An installation made from the installed data, with the factory settings and no safe
// copy yet, as after unpacking.
fs::path installation(const Ordner& o) {
    const fs::path ziel = o.pfad() / "Sudlino";
    fs::create_directories(ziel);
    for (const char* ordner : {"Setup", "Temperatur", "Rezepte", "Graphics"})
        fs::copy(fs::path(SUDLINO_DATEN) / ordner, ziel / ordner, fs::copy_options::recursive);
    fs::remove(ziel / "Setup" / "Save.txt");
    for (const auto& e : fs::directory_iterator(ziel / "Temperatur")) fs::remove(e.path());
    fs::copy_file(ziel / "Setup" / "Standard_Setup.txt", ziel / "Setup" / "Setup.txt",
                  fs::copy_options::overwrite_existing);
    return ziel;
}

std::vector<std::string> zeilen(const fs::path& datei) {
    return sudlino::leseZeilen(datei).value_or(std::vector<std::string>{});
}

// Gives line `zeile` ("key;value") of a settings file a new value.
void setzeZeile(const fs::path& datei, int zeile, const std::string& wert) {
    auto z = zeilen(datei);
    ASSERT_GE(z.size(), static_cast<size_t>(zeile));
    auto& l = z[static_cast<size_t>(zeile) - 1];
    l = l.substr(0, l.find(';') + 1) + wert;
    ASSERT_TRUE(sudlino::schreibeZeilen(datei, z));
}

bool enthaeltZeile(const fs::path& datei, const std::string& zeile) {
    const auto z = zeilen(datei);
    return std::find(z.begin(), z.end(), zeile) != z.end();
}

// The dialog lines before the first state line.
std::vector<std::string> dialogeVorDemStart(const Ergebnis& e) {
    std::vector<std::string> d;
    for (const auto& z : e.zeilen) {
        if (istSpur(z)) break;
        d.push_back(z);
    }
    return d;
}

}  // namespace

TEST(SimVerzeichnis, LiestUndSpeichertDieInstallationUndFragtAmEnde) {
    Ordner o;
    const auto inst = installation(o);
    const std::string vorgefunden = bytes(inst / "Setup" / "Setup.txt");

    const auto e = simuliere({"--verzeichnis", inst.string(), "--setze", "Kessel-Name=Probekessel", "--dauer", "2"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_TRUE(dialogeVorDemStart(e).empty());
    EXPECT_EQ(bytes(inst / "Setup" / "Save.txt"), vorgefunden);
    EXPECT_TRUE(enthaeltZeile(inst / "Setup" / "Setup.txt", "Kessel-Name;Probekessel"));
    // The close request comes last, after the state of the last second, and is confirmed.
    ASSERT_EQ(spurzeilen(e).size(), 3u);
    EXPECT_EQ(feld(e.zeilen.back(), "Text"), Beenden);
    EXPECT_EQ(feld(e.zeilen.back(), "t"), "2");
    EXPECT_EQ(feld(e.zeilen.back(), "Antwort"), "1");

    // The next start reads what the last run saved, and refreshes the safe copy from it.
    const std::string gespeichert = bytes(inst / "Setup" / "Setup.txt");
    const auto zweiter = simuliere({"--verzeichnis", inst.string(), "--dauer", "0"});
    ASSERT_EQ(zweiter.code, 0) << zweiter.fehler;
    EXPECT_TRUE(feld(spurzeilen(zweiter).at(0), "Titel").starts_with("\"Probekessel - ")) << zweiter.zeilen[0];
    EXPECT_EQ(bytes(inst / "Setup" / "Save.txt"), gespeichert);
}

TEST(SimVerzeichnis, AbgelehntesProgrammendeStehtInDerSpur) {
    Ordner o;
    const auto inst = installation(o);
    const auto e = simuliere({"--verzeichnis", inst.string(), "--dauer", "1", "--antwort", "wirklich beenden=3"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(feld(e.zeilen.back(), "Text"), Beenden);
    EXPECT_EQ(feld(e.zeilen.back(), "Antwort"), "3");
    EXPECT_NE(e.fehler.find("Programmende abgelehnt"), std::string::npos) << e.fehler;
}

// The sensor writes the file that the installation's own settings name.
TEST(SimVerzeichnis, TemperaturdateiNachDenEinstellungen) {
    Ordner o;
    const auto inst = installation(o);
    setzeZeile(inst / "Setup" / "Setup.txt", 41, "fuehler.txt");
    const auto e = simuliere({"--verzeichnis", inst.string(), "--temperatur", "0:55", "--dauer", "2"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(feld(spurzeilen(e).at(2), "Isttemperatur"), "55.0");
    const auto z = zeilen(inst / "Temperatur" / "fuehler.txt");
    ASSERT_EQ(z.size(), 3u);  // the start-up's seed line, then seconds 1 and 2
    EXPECT_EQ(z[0], "01.01.00 00:00:00;0;21.0");
    EXPECT_EQ(z[2], "01.01.26 08:00:02;55.0");
    EXPECT_FALSE(fs::exists(inst / "Temperatur" / "log.txt"));
}

class KorrupteEinstellungen : public ::testing::Test {
protected:
    void SetUp() override {
        inst = installation(ordner);
        sicherung = bytes(inst / "Setup" / "Setup.txt");
        ASSERT_TRUE(sudlino::schreibeBytes(inst / "Setup" / "Save.txt", sicherung));
        auto z = zeilen(inst / "Setup" / "Setup.txt");
        z.resize(50);
        ASSERT_TRUE(sudlino::schreibeZeilen(inst / "Setup" / "Setup.txt", z));
    }
    Ordner ordner;
    fs::path inst;
    std::string sicherung;
};

TEST_F(KorrupteEinstellungen, JaStelltDieSicherungWiederHerUndDerLaufGehtWeiter) {
    const auto e = simuliere({"--verzeichnis", inst.string(), "--setze", "Kessel-Name=Danach", "--dauer", "2"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const auto dialoge = dialogeVorDemStart(e);
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_EQ(feld(dialoge[0], "Dialog"), "\"Rueckfrage\"");
    EXPECT_EQ(feld(dialoge[0], "Text"), Korrupt);
    EXPECT_EQ(feld(dialoge[0], "Antwort"), "1");
    EXPECT_EQ(spurzeilen(e).size(), 3u);
    // Restored from the copy, which stays as it was, and saved again from then on.
    EXPECT_EQ(bytes(inst / "Setup" / "Save.txt"), sicherung);
    EXPECT_EQ(zeilen(inst / "Setup" / "Setup.txt").size(), 125u);
    EXPECT_TRUE(enthaeltZeile(inst / "Setup" / "Setup.txt", "Kessel-Name;Danach"));
}

TEST_F(KorrupteEinstellungen, NeinBeendetOhneEtwasZuSchreiben) {
    const auto vorher = abbild(inst);
    const auto e = simuliere({"--verzeichnis", inst.string(), "--antwort", "korrupt=3", "--aktion", "1:start"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    ASSERT_EQ(e.zeilen.size(), 1u);
    EXPECT_EQ(feld(e.zeilen[0], "Text"), Korrupt);
    EXPECT_EQ(feld(e.zeilen[0], "Antwort"), "3");
    EXPECT_NE(e.fehler.find("Programmstart abgebrochen"), std::string::npos) << e.fehler;
    auto erwartet = vorher;
    erwartet["Setup/Sudlino.lock"] = "";  // the lock of the installation, never written
    EXPECT_EQ(abbild(inst), erwartet);
}

// A first start without any settings: the question, and "Ja" finds nothing to restore,
// so the run goes on with the initial values and saves nothing.
TEST_F(KorrupteEinstellungen, OhneSicherungWirdNichtsGespeichert) {
    fs::remove(inst / "Setup" / "Setup.txt");
    fs::remove(inst / "Setup" / "Save.txt");
    const auto e = simuliere({"--verzeichnis", inst.string(), "--dauer", "2"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    ASSERT_EQ(dialogeVorDemStart(e).size(), 1u);
    EXPECT_EQ(feld(e.zeilen[0], "Text"), Korrupt);
    EXPECT_EQ(spurzeilen(e).size(), 3u);
    EXPECT_FALSE(fs::exists(inst / "Setup" / "Setup.txt"));
    EXPECT_FALSE(fs::exists(inst / "Setup" / "Save.txt"));
}

// The program folder may hold the settings of someone's own runs; a fresh run starts
// from the factory settings all the same, asks nothing and leaves the folder alone.
TEST(SimFrisch, WerkseinstellungenStattEigenerLaeufe) {
    Ordner o;
    const auto daten = installation(o);
    auto z = zeilen(daten / "Setup" / "Setup.txt");
    z.resize(50);
    ASSERT_TRUE(sudlino::schreibeZeilen(daten / "Setup" / "Setup.txt", z));
    ASSERT_TRUE(sudlino::schreibeZeilen(daten / "Setup" / "Save.txt", {"kaputt"}));
    const auto vorher = abbild(daten);

    for (const auto& e : {simuliere({"--dauer", "1"}, daten), simuliere({"--dauer", "1"})}) {
        ASSERT_EQ(e.code, 0) << e.fehler;
        EXPECT_TRUE(dialogeVorDemStart(e).empty()) << e.zeilen.at(0);
        EXPECT_EQ(e.zeilen.size(), 2u);  // and no shutdown question
        EXPECT_TRUE(feld(e.zeilen.at(1), "Titel").starts_with("\"Kessel 1 - ")) << e.zeilen.at(1);
    }
    EXPECT_EQ(abbild(daten), vorher);

    fs::remove(daten / "Setup" / "Standard_Setup.txt");
    const auto ohne = simuliere({"--dauer", "1"}, daten);
    EXPECT_EQ(ohne.code, sudlino::Simulator::Umgebungsfehler);
    EXPECT_TRUE(ohne.zeilen.empty());
    EXPECT_NE(ohne.fehler.find("Standard_Setup.txt"), std::string::npos) << ohne.fehler;
}

// A folder that does not exist yet becomes a new installation with the factory settings,
// which the next run takes as it is.
TEST(SimVerzeichnis, NeuerOrdnerWirdEineNeueInstallation) {
    Ordner o;
    const fs::path neu = o.pfad() / "kessel2";
    const auto e = simuliere({"--verzeichnis", neu.string(), "--setze", "Kessel-Name=Kessel 2", "--dauer", "1"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_NE(e.fehler.find("Neue Installation in " + (neu / "").string() + " angelegt"), std::string::npos) << e.fehler;
    EXPECT_TRUE(dialogeVorDemStart(e).empty()) << e.zeilen.at(0);
    EXPECT_TRUE(fs::exists(neu / "Graphics" / "Thermo50.jpg"));
    const auto zweiter = simuliere({"--verzeichnis", neu.string(), "--dauer", "1"});
    ASSERT_EQ(zweiter.code, 0) << zweiter.fehler;
    EXPECT_EQ(zweiter.fehler.find("Neue Installation"), std::string::npos) << zweiter.fehler;
    EXPECT_TRUE(feld(zweiter.zeilen.at(1), "Titel").starts_with("\"Kessel 2 - ")) << zweiter.zeilen.at(1);
}

// The check runs only when the installation's settings ask for it, against the given server.
TEST(SimVerzeichnis, VersionspruefungGegenDenAngegebenenServer) {
    Ordner o;
    const auto inst = installation(o);
    const std::vector<std::string> argumente = {"--verzeichnis", inst.string(), "--versionsserver",
                                                "http://127.0.0.1:1", "--dauer", "0"};
    const auto aus = simuliere(argumente);
    ASSERT_EQ(aus.code, 0) << aus.fehler;
    EXPECT_TRUE(dialogeVorDemStart(aus).empty());

    setzeZeile(inst / "Setup" / "Setup.txt", 113, "1");
    const auto an = simuliere(argumente);
    ASSERT_EQ(an.code, 0) << an.fehler;
    const auto dialoge = dialogeVorDemStart(an);
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_EQ(feld(dialoge[0], "Text"), "\"127.0.0.1 nicht erreichbar!\"");
}

namespace {

// A second program on the installation: the notice, exit code 1, and no file touched.
TEST(SimVerzeichnis, ZweiterLaufAufDerselbenInstallationEndetSofort) {
    Ordner o;
    const auto inst = installation(o);
    sudlino::Verzeichnissperre erster;
    ASSERT_EQ(erster.nehmen(sudlino::Installation(inst)), sudlino::Verzeichnissperre::Stand::Genommen);
    const auto vorher = abbild(inst);
    const auto e = simuliere({"--verzeichnis", inst.string(), "--aktion", "1:start", "--dauer", "5"});
    EXPECT_EQ(e.code, 1);
    EXPECT_NE(e.fehler.find("Sudlino läuft bereits für dieses Verzeichnis."), std::string::npos) << e.fehler;
    ASSERT_EQ(e.zeilen.size(), 1u);
    EXPECT_EQ(feld(e.zeilen[0], "Dialog"), "\"Hinweis\"");
    EXPECT_EQ(feld(e.zeilen[0], "Text"), "\"Sudlino läuft bereits für dieses Verzeichnis.\"");
    EXPECT_EQ(abbild(inst), vorher);

    erster.freigeben();
    EXPECT_EQ(simuliere({"--verzeichnis", inst.string(), "--dauer", "1"}).code, 0);
}

// Damaged settings files end to end: each one is found damaged (the question), "Ja"
// restores the safe copy, and the run goes on saving.
TEST(SimVerzeichnis, BeschaedigteEinstellungenWerdenWiederhergestellt) {
    const auto nulZeile = [](std::string inhalt) {
        const auto p = inhalt.find("Kessel-Name;");
        inhalt.insert(p + 14, 1, '\0');
        return inhalt;
    };
    const auto utf16 = [](const std::string& inhalt) {
        std::string u = "\xFF\xFE";
        for (const char c : inhalt) u += {c, '\0'};
        return u;
    };
    const std::function<std::string(std::string)> faelle[] = {
        nulZeile, utf16, [](std::string) { return std::string("\x89PNG;D:\\weg\\\r\n\x1a\n\0\0\rIHDR"); }};
    for (const auto& beschaedigen : faelle) {
        Ordner o;
        const auto inst = installation(o);
        const std::string gut = bytes(inst / "Setup" / "Setup.txt");
        ASSERT_TRUE(sudlino::schreibeBytes(inst / "Setup" / "Save.txt", gut));
        test_schreibeRoh(inst / "Setup" / "Setup.txt", beschaedigen(gut));
        const auto e = simuliere({"--verzeichnis", inst.string(), "--setze", "Kessel-Name=Danach", "--dauer", "2"});
        ASSERT_EQ(e.code, 0) << e.fehler;
        const auto dialoge = dialogeVorDemStart(e);
        ASSERT_EQ(dialoge.size(), 1u);
        EXPECT_EQ(feld(dialoge[0], "Text"), Korrupt);
        EXPECT_EQ(bytes(inst / "Setup" / "Save.txt"), gut);
        EXPECT_EQ(zeilen(inst / "Setup" / "Setup.txt").size(), 125u);
        EXPECT_TRUE(enthaeltZeile(inst / "Setup" / "Setup.txt", "Kessel-Name;Danach"));
    }
}

// An overlong UTF-8 form of a line feed in a --setze text was written as a real line
// break: the next start found the file corrupt.
TEST(SimVerzeichnis, UeberlangesUtf8ZerschneidetKeineZeile) {
    Ordner o;
    const auto inst = installation(o);
    const auto e = simuliere({"--verzeichnis", inst.string(), "--setze", "Kessel-Name=Sud\xC0\x8A" "7", "--dauer", "1"});
    ASSERT_EQ(e.code, 0) << e.fehler;
    EXPECT_EQ(zeilen(inst / "Setup" / "Setup.txt").size(), 125u);
    const auto zweiter = simuliere({"--verzeichnis", inst.string(), "--dauer", "1"});
    ASSERT_EQ(zweiter.code, 0) << zweiter.fehler;
    EXPECT_TRUE(dialogeVorDemStart(zweiter).empty());
}

// A coded choice is taken as the brewer sees it and as the file holds it.
TEST(SimVerzeichnis, KodierteAuswahlInBeidenFormen) {
    struct Fall {
        const char* setze;
        int zeile;
        const char* imFile;
    };
    const Fall faelle[] = {
        {"Rührwerk-Zeitabstand1=10€€€Sekunden", 60, "Rührwerk-Zeitabstand1;10€€€Sekunden"},
        {"Rührwerk-Zeitabstand1=10 Sekunden", 60, "Rührwerk-Zeitabstand1;10€€€Sekunden"},
        {"Arduino-Port-Typ=LAN€€€/€€€WLAN", 79, "Arduino-Port-Typ;LAN€€€/€€€WLAN"},
        {"79=USB", 79, "Arduino-Port-Typ;USB"},
        {"102=Sensor€€€3", 102, "DIGITEMP-Takt;Sensor€€€3"},
        {"102=Sensor 3", 102, "DIGITEMP-Takt;Sensor€€€3"},
    };
    for (const auto& f : faelle) {
        Ordner o;
        const fs::path inst = installation(o);
        const auto e = simuliere({"--verzeichnis", inst.string(), "--setze", f.setze, "--dauer", "2"});
        ASSERT_EQ(e.code, 0) << f.setze << ": " << e.fehler;
        const auto z = zeilen(inst / "Setup" / "Setup.txt");
        ASSERT_EQ(z.size(), 125u) << f.setze;
        EXPECT_EQ(z[static_cast<size_t>(f.zeile - 1)], f.imFile) << f.setze;
    }
    // Neither form of a text that is no entry.
    EXPECT_EQ(simuliere({"--setze", "Rührwerk-Zeitabstand1=11€€€Sekunden", "--dauer", "1"}).code, 2);
}

}  // namespace
