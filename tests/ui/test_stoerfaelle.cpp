// The program against bad files, a second program and a lost key: what the brewer is
// told, and that nothing of his is lost.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <map>

#include "gemeinsam/testzugang.h"
#include "persist/konfigordner.h"
#include "ui/programmablauf.h"
#include "ui/startumgebung.h"

using namespace sudlino;
using namespace sudlino::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {
constexpr const char* Korruptfrage = "Einstellungen korrupt, letzter sicherer Stand wieder herstellen?";

struct Dateibefund {
    std::string bytes;
    long long geaendert;
    bool operator==(const Dateibefund&) const = default;
};

// Every file of the installation with its bytes and modification time.
std::map<std::string, Dateibefund> abbild(const fs::path& wurzel) {
    std::map<std::string, Dateibefund> m;
    for (const auto& e : fs::recursive_directory_iterator(wurzel)) {
        if (!e.is_regular_file()) continue;
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        m[fs::relative(e.path(), wurzel).string()] = {
            leseRoh(e.path()), static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return m;
}

const std::string& warnung(Sudlino& p) { return test::teile(p).anzeige.text(Warnanzeige::Feld); }
bool warnungSichtbar(Sudlino& p) { return test::teile(p).anzeige.sichtbar(Warnanzeige::Feld); }
}  // namespace

using Stoerfall = Startumgebung;

// Two programs on one installation drove the same relays against each other and wrote
// the same settings file through one temporary file.
TEST_F(Stoerfall, ZweitesProgrammEndetMitHinweisOhneEtwasAnzufassen) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& erstes = starten();
    sekunden(2);
    const auto vorher = abbild(tmp.pfad);

    SimSchleife schleife2;
    SimUhr uhr2{schleife2};
    Listendialoge dialoge2;
    {
        Sudlino zweites(schleife2, uhr2, dialoge2, tmp.pfad);
        zweites.hochfahren();
        EXPECT_TRUE(zweites.startAbgebrochen());
        EXPECT_TRUE(zweites.laeuftBereits());
        ASSERT_THAT(dialoge2.texte(), ElementsAre(LaeuftBereitsText));
        EXPECT_FALSE(zweites.trockenlauf().timer("Timer1").aktiv());
        schleife2.laufe(3000);
    }
    EXPECT_EQ(abbild(tmp.pfad), vorher);

    // The first one goes on; once it has ended, a new start is the only one again.
    test::teile(erstes).einst.setzeWert(EZ::KesselName, "Sud 3");
    sekunden(1);
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), ::testing::Contains("Kessel-Name;Sud€€€3"));
    s.reset();
    Sudlino drittes(schleife2, uhr2, dialoge2, tmp.pfad);
    drittes.hochfahren();
    EXPECT_FALSE(drittes.startAbgebrochen());
    EXPECT_EQ(dialoge2.anzahl(LaeuftBereitsText), 1);
}

// A damaged Setup.txt moved the installation by its line 1 before its reading failed,
// so "Ja" restored nothing.
TEST_F(Stoerfall, BeschaedigteEinstellungenVerlegenDieInstallationNicht) {
    einstellungenSchreiben("Setup/Save.txt", {{EZ::KesselName, "Sud 7"}});
    const std::string sicherung = roh("Setup/Save.txt");
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("Installationsverzeichnis;Standard\r\nSteuerung\r\n")) utf16 += {c, '\0'};
    const std::string faelle[] = {utf16, "\x89PNG;anderswo\r\n\x1a\n\0\0\0\rIHDR;x"};
    for (const auto& inhalt : faelle) {
        SCOPED_TRACE(testing::PrintToString(inhalt));
        dialoge.gezeigt.clear();
        schreibeRoh(datei("Setup/Setup.txt"), inhalt);
        auto& p = starten();
        EXPECT_THAT(dialoge.texte(), ElementsAre(Korruptfrage));
        EXPECT_EQ(p.trockenlauf().installation().basis(), tmp.pfad);
        EXPECT_FALSE(test::teile(p).einst.EinstellungenKorrupt);
        EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Sud 7");
        EXPECT_EQ(roh("Setup/Setup.txt"), sicherung);
    }
}

// Files that are no settings file: a FIFO or a device must neither block nor flood the
// start-up, a file too large is refused with a notice that says why.
TEST_F(Stoerfall, EinstellungsdateiDieKeineIstWirdAbgelehnt) {
    einstellungenSchreiben("Setup/Save.txt", {{EZ::KesselName, "Sud 7"}});
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        std::vector<std::string> texte;
    };
    const std::string zuGross = "Datei nicht gelesen: " + datei("Setup/Setup.txt").string() + ": zu groß";
    const Fall faelle[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(datei("Setup/Setup.txt").c_str(), 0600), 0); }, {Korruptfrage}},
        {"/dev/zero", [&] { fs::create_symlink("/dev/zero", datei("Setup/Setup.txt")); }, {Korruptfrage}},
        {"zu groß",
         [&] { schreibeRoh(datei("Setup/Setup.txt"), roh("Setup/Save.txt") + std::string(2 << 20, 'x')); },
         {zuGross, Korruptfrage}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        dialoge.gezeigt.clear();
        fs::remove(datei("Setup/Setup.txt"));
        f.anlegen();
        auto& p = starten();
        const auto texte = dialoge.texte();
        ASSERT_EQ(texte.size(), f.texte.size());
        for (size_t i = 0; i < texte.size(); ++i) EXPECT_THAT(texte[i], HasSubstr(f.texte[i]));
        EXPECT_EQ(test::teile(p).einst.wert(EZ::KesselName), "Sud 7");  // restored
    }
}

// With no key to be had (a config folder that cannot be made), the passwords were saved
// empty without a word, and the plugs could not be switched after the next start.
TEST_F(Stoerfall, PasswoerterOhneSchluesselBleibenErhalten) {
    Einstellungen klar;  // as shipped: the passwords in clear
    klar.setzeWert(EZ::PasswordHeizung, "4711");
    ASSERT_TRUE(EinstellungenSpeichern(datei("Setup/Setup.txt"), klar));
    schreibeRoh(tmp / "konfig", "kein Ordner");
    Umgebung xdg("XDG_CONFIG_HOME", (tmp / "konfig").string());
    auto passwortzeilen = [&] {
        const auto z = zeilenVon(datei("Setup/Setup.txt"));
        return std::vector<std::string>(z.begin() + EZ::PasswordHeizung - 1, z.begin() + EZ::Passwoerter[3]);
    };

    auto& p = starten();
    sekunden(2);
    EXPECT_THAT(passwortzeilen(), ElementsAre("Password-Heizung;4711", "Password-Ruehrwerk;1234",
                                              "Password-Pumpe;1234", "Password-Alarm;1234"));
    EXPECT_TRUE(warnungSichtbar(p));
    EXPECT_THAT(warnung(p), HasSubstr("Passwörter können nicht geschützt gespeichert werden, ein neues geht am "
                                      "Programmende verloren: "));
    EXPECT_THAT(warnung(p), HasSubstr("konfig"));
    EXPECT_THAT(warnung(p), ::testing::Not(HasSubstr("4711")));
    // A new password works for the session; the file keeps the one it had, typed or
    // given as the dry run's --setze gives it (in the file's form), and is never
    // written in clear.
    test::teile(p).einst.setzeWert(EZ::PasswordHeizung, "9999");
    ASSERT_TRUE(test::teile(p).einst.anwenden(EZ::Passwoerter[1], "geheim99"));
    sekunden(2);
    EXPECT_THAT(passwortzeilen(), ElementsAre("Password-Heizung;4711", "Password-Ruehrwerk;1234",
                                              "Password-Pumpe;1234", "Password-Alarm;1234"));
    EXPECT_EQ(test::teile(p).einst.wert(EZ::PasswordHeizung), "9999");
    EXPECT_EQ(test::teile(p).einst.wert(EZ::Passwoerter[1]), "geheim99");
    EXPECT_TRUE(dialoge.gezeigt.empty());

    // The key can be had again: protected from the next save on, and the label goes.
    fs::remove(tmp / "konfig");
    sekunden(1);
    for (const auto& z : passwortzeilen()) EXPECT_THAT(z, HasSubstr(Passwortmarke));
    EXPECT_FALSE(warnungSichtbar(p));
    s.reset();
    auto& wieder = starten();
    EXPECT_EQ(test::teile(wieder).einst.wert(EZ::PasswordHeizung), "9999");
    EXPECT_EQ(test::teile(wieder).einst.wert(EZ::Passwoerter[1]), "geheim99");
    EXPECT_EQ(test::teile(wieder).einst.wert(EZ::Passwoerter[3]), "1234");
    sekunden(1);
    // The settings, their safe copies and the extra settings are their owner's alone.
    for (const char* name : {"Setup/Setup.txt", "Setup/Save.txt", "Setup/Zusatz.txt", "Setup/Zusatz_Save.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat(datei(name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

// The red label carries every reason at once, each told once, each gone with its cause;
// a tick without a temperature still refreshes the outputs.
TEST_F(Stoerfall, RoteZeileTraegtMehrereGruende) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    int gesendet = 0;
    test::teile(p).temperatur.relaisAusgabe.verbinden([&] { ++gesendet; });
    test::teile(p).einstellungssicherung.schreiben = [](const fs::path&, const std::vector<std::string>&,
                                                        std::string* f) {
        *f = "Setup.txt: Kein Platz mehr auf dem Datenträger";
        return false;
    };
    test::teile(p).einst.setzeWert(EZ::KesselName, "Sud 4");
    fs::remove(p.trockenlauf().temperaturdatei());
    fs::create_directory(p.trockenlauf().temperaturdatei());
    sekunden(3);
    EXPECT_EQ(gesendet, 3);
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Panel1), "0.0 °C");
    EXPECT_EQ(warnung(p), "Temperaturdatei nicht lesbar: " + p.trockenlauf().temperaturdatei().string() +
                              ": Ist ein Ordner, keine Datei\n"
                              "Einstellungen können nicht gespeichert werden: Setup.txt: Kein Platz mehr auf dem Datenträger");

    fs::remove(p.trockenlauf().temperaturdatei());
    ASSERT_TRUE(schreibeZeilen(p.trockenlauf().temperaturdatei(), {"05.03.26 10:00:00;1;48.5"}));
    sekunden(1);
    EXPECT_EQ(warnung(p), "Einstellungen können nicht gespeichert werden: Setup.txt: Kein Platz mehr auf dem Datenträger");
    EXPECT_EQ(test::teile(p).anzeige.text(Steuer::Panel1), "48.5 °C");
    test::teile(p).einstellungssicherung.schreiben = [](const fs::path& d, const std::vector<std::string>& z,
                                                        std::string* f) { return schreibeZeilen(d, z, f); };
    sekunden(1);
    EXPECT_FALSE(warnungSichtbar(p));
    EXPECT_THAT(zeilenVon(datei("Setup/Setup.txt")), ::testing::Contains("Kessel-Name;Sud€€€4"));
}

// A recipe too large to be one is refused with a notice before "Rezept korrupt".
TEST_F(Stoerfall, ZuGrossesRezeptMitHinweis) {
    einstellungenSchreiben("Setup/Setup.txt");
    auto& p = starten();
    auto z = rezeptzeilen(Rastplan());
    z.push_back(std::string(Rezeptgrenze, 'x'));
    ASSERT_TRUE(schreibeZeilen(datei("Rezepte/Riese.rzt"), z));
    dateidialoge.antworten = {datei("Rezepte/Riese.rzt")};
    dialoge.gezeigt.clear();
    ASSERT_TRUE(p.klick(Steuer::BitBtn8));
    const auto texte = dialoge.texte();
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_THAT(texte[0], HasSubstr("Datei nicht gelesen: " + datei("Rezepte/Riese.rzt").string() + ": zu groß"));
    EXPECT_EQ(texte[1], "Rezept korrupt, Sandardrezept wird geladen");
}
