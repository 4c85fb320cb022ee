// The journal of a running brew: what it keeps reads back the same, from a file in
// Windows-1252 with CR LF, and anything that is not a whole journal is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "base/textdatei.h"
#include "gemeinsam/tempordner.h"
#include "persist/brauzustand.h"
#include "persist/rezeptdatei.h"

using namespace sudlino;
using sudlino::test::Tempordner;

namespace {

// A paused brew in rest 3 that the tests below write, read or spoil in one place. The umlauts in
// the names exercise the encoding, the ";" in a rest's message the separator.
Brauzustand beispiel() {
    Rastplan plan;
    plan[1].Rastwahl = true;
    plan[1].RastName = "Eiweißrast";
    plan[2].RastMelde = "Jod; Probe";  // a ";" inside a value
    Brauzustand z;
    z.zeit = {2027, 1, 3, 0, 40, 12, 0};
    z.rezeptdatei = "/home/brauer/Rezepte/Märzen.rzt";
    z.rezeptname = "Märzen";
    z.rasttabelle = rezeptzeilen(plan);
    z.zustand = Zustand::Pausiert;
    z.rast = 3;
    z.begonnen = true;
    z.verstrichen = 1234;
    z.brauerruf = true;
    z.heizungszwang = 2;
    z.startzeittemperatur = 19;
    z.zusatzfunktionen[4] = true;
    z.logdatei = "log_Märzen_03012027003000.log";
    z.handsteuerung[1] = true;
    z.multistartAktiv = true;
    z.multistartzaehler = 2;
    z.multistartdateien[0] = "/home/brauer/Rezepte/Pils.rzt";
    return z;
}

// Replaces the value of `schluessel` (its first line) in the journal's lines.
std::vector<std::string> mit(std::vector<std::string> zeilen, const std::string& schluessel, const std::string& wert) {
    // The lines come in by value, so the caller's journal stays whole. The ";" belongs to the
    // match: "Rast" finds "Rast;3" but not "Rastphase;0". A key that is not found leaves the
    // journal valid, and the case that expects a refusal then fails.
    for (auto& z : zeilen)
        if (z.starts_with(schluessel + ";")) {
            z = schluessel + ";" + wert;
            break;
        }
    return zeilen;
}

TEST(Brauzustand, DateiGibtDenSelbenZustandZurueckInWindows1252MitCrLf) {
    Tempordner tmp;
    const auto datei = tmp / "Brauzustand.txt";
    const Brauzustand z = beispiel();
    ASSERT_TRUE(BrauzustandSchreiben(datei, z));
    const std::string bytes = *leseBytes(datei);
    // In Windows-1252 the "ä" is the single byte E4; in UTF-8 it would be the pair C3 A4, which
    // the next check rules out.
    EXPECT_NE(bytes.find("Rezeptname;M\xE4rzen\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\xC3\xA4"), std::string::npos) << "no UTF-8 on disk";
    const auto gelesen = BrauzustandLaden(datei);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(*gelesen, z);
}

TEST(Brauzustand, UnvollstaendigesOderFremdesWirdAbgelehnt) {
    const auto gut = brauzustandZeilen(beispiel());
    // The unchanged lines must read first, otherwise the refusals below would prove nothing about
    // the one change each case makes.
    ASSERT_TRUE(brauzustandLesen(gut));
    auto ohneZeile = gut;
    ohneZeile.erase(ohneZeile.begin() + 5);
    auto doppelt = gut;
    // The value 4 is a valid rest by itself, so the second "Rast" line is the only thing wrong
    // here.
    doppelt.insert(doppelt.begin() + 3, "Rast;4");
    auto kurzeTabelle = gut;
    // The rest table stands at the end of the journal, so dropping the last line shortens the
    // table.
    kurzeTabelle.pop_back();
    auto fremd = gut;
    fremd.push_back("Heizung;1");
    auto geaenderteTabelle = gut;
    // The number of lines stays the same, so counting them would not find this change.
    geaenderteTabelle.back() += "1";  // the checksum no longer fits
    const struct {
        const char* fall;
        std::vector<std::string> zeilen;
    } faelle[] = {
        {"leer", {}},
        {"andere Kennung", mit(gut, "Brauzustand", "2")},
        {"eine Zeile fehlt", ohneZeile},
        {"ein Schlüssel doppelt", doppelt},
        {"Tabelle zu kurz", kurzeTabelle},
        {"unbekannter Schlüssel", fremd},
        {"Tabelle passt nicht zur Prüfsumme", geaenderteTabelle},
        {"Rast 11", mit(gut, "Rast", "11")},
        {"Rast keine Zahl", mit(gut, "Rast", "drei")},
        {"Zustand Beendet", mit(gut, "Zustand", "Beendet")},
        {"Zeit unlesbar", mit(gut, "Zeit", "gestern")},
        {"negative Rastzeit", mit(gut, "Verstrichen", "-5")},
        {"Heizungszwang 3", mit(gut, "Heizungszwang", "3")},
        {"Flag 2", mit(gut, "Rastphase", "2")},
        {"neun Zusatzfunktionen", mit(gut, "Zusatzfunktionen", "000000000")},
        {"Multistart ohne Zähler", mit(gut, "Multistart", "1")},
        {"Log außerhalb von log", mit(gut, "Logdatei", "../Setup/Setup.txt")},
        {"Log mit Ordner", mit(gut, "Logdatei", "sub\\x.log")},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name tells
    // which one was accepted.
    for (const auto& f : faelle) EXPECT_FALSE(brauzustandLesen(f.zeilen)) << f.fall;
}

TEST(Brauzustand, FehlendeOderUebergrosseDateiIstKeinJournal) {
    Tempordner tmp;
    EXPECT_FALSE(BrauzustandLaden(tmp / "fehlt.txt"));
    const auto gross = tmp / "gross.txt";
    // One byte over the limit. The content is no journal either, so the kind of error checked
    // below is what shows that the size was the reason.
    std::ofstream(gross, std::ios::binary) << std::string(Brauzustandsgrenze + 1, 'x');
    Lesefehler f;
    EXPECT_FALSE(BrauzustandLaden(gross, &f));
    EXPECT_EQ(f.art, Lesefehler::Art::ZuGross);
}

TEST(Brauzustand, ZeilenumbruchImWertVerschiebtKeineZeile) {
    Tempordner tmp;
    Brauzustand z = beispiel();
    // Written as it is, this name would end its line early and put a "Rast;9" on a line of its
    // own. CR and LF each come back as a space, hence the two spaces expected below, and the rest
    // stays 3.
    z.rezeptname = "Pils\r\nRast;9";
    ASSERT_TRUE(BrauzustandSchreiben(tmp / "Brauzustand.txt", z));
    const auto gelesen = BrauzustandLaden(tmp / "Brauzustand.txt");
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->rast, 3);
    EXPECT_EQ(gelesen->rezeptname, "Pils  Rast;9");
}

}  // namespace
