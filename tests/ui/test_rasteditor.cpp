// The rest-table editor through its controls: row operations against expected tables,
// the start-mode button, the number check on leaving a field, the empty-field rule while
// brewing and the two views.
#include <gmock/gmock.h>

#include <sstream>

#include "gemeinsam/steuerausgabe.h"
#include "gemeinsam/testzugang.h"
#include "ui/rasteditor.h"
#include "ui/startumgebung.h"

using namespace sudlino;
using namespace sudlino::test;

namespace {

const std::string_view Typen[] = {RastTyp::Ueber, RastTyp::Unter, RastTyp::Unabhaengig, "Kochen"};

class Rasteditortest : public Startumgebung {
protected:
    Rasteditortest() {
        einstellungenSchreiben("Setup/Setup.txt");
        starten();
        for (int n = 1; n <= Rastplan::Anzahl; ++n) {
            Rast& r = teile(*s).plan[n];
            const std::string k = std::to_string(n);
            r.RastName = "R" + k;
            r.RastMelde = "M" + k;
            r.Rastwahl = n % 2 == 1;
            r.Solltemp = std::to_string(40 + n);
            r.Solldauer = std::to_string(5 * n);
            r.Brauerruf = n % 3 == 0;
            r.Ruehrwerk = n % 2 == 0;
            r.RWEin = std::to_string(100 + n);
            r.RWAus = std::to_string(200 + n);
            r.RastTyp = std::string(Typen[(n - 1) % 4]);
            r.ZF_HA = n;
            r.ZF_RA = 10 - n;
            r.ZF_RE = n % 4;
            // The label is state of its own: it follows the edit only in the settings view.
            teile(*s).anzeige.setzeText(zeile(Reihe::Rastname, n), "L" + k);
        }
        teile(*s).tabelle.TypbilderZeigen();
        vorher = teile(*s).plan;
        dialoge.gezeigt.clear();
    }

    // Row n as one text: what the row operations move, and its start-mode picture.
    std::string zeilentext(int n) const {
        const Rast& r = teile(*s).plan[n];
        std::ostringstream o;
        o << r.RastName << '|' << teile(*s).anzeige.text(zeile(Reihe::Rastname, n)) << '|' << r.RastMelde << '|'
          << r.Rastwahl << '|' << r.Solltemp << '|' << r.Solldauer << '|' << r.Brauerruf << '|' << r.Ruehrwerk
          << '|' << r.RWEin << '|' << r.RWAus << '|' << r.RastTyp << '|'
          << teile(*s).anzeige.bild(zeile(Reihe::RastTypBtn, n));
        return o.str();
    }
    static std::string erwartet(const Rast& r, const std::string& beschriftung) {
        std::ostringstream o;
        o << r.RastName << '|' << beschriftung << '|' << r.RastMelde << '|' << r.Rastwahl << '|' << r.Solltemp << '|'
          << r.Solldauer << '|' << r.Brauerruf << '|' << r.Ruehrwerk << '|' << r.RWEin << '|' << r.RWAus << '|'
          << r.RastTyp << '|' << typbild(r.RastTyp);
        return o.str();
    }

    Rastplan vorher;
};

struct Zeilenfall {
    const char* name;
    std::vector<const char*> klicks;
    std::vector<int> antworten;  // of the questions, in order
    // Per row: the old row it now holds, 0 a new row (switched on), -1 the refill (off).
    std::array<int, 10> ergebnis;
    int fragen;  // "Rast wirklich löschen?"
};

TEST_F(Rasteditortest, ZeilenoperationenErgebenDieErwarteteTabelle) {
    const Zeilenfall faelle[] = {
        {"Einfügen bei 1 verdrängt Zeile 10", {"PlusBtn1"}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {"Einfügen bei 10 überschreibt nur Zeile 10", {"PlusBtn10"}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, 0},
        {"Einfügen bei 4", {"PlusBtn4"}, {}, {1, 2, 3, 0, 4, 5, 6, 7, 8, 9}, 0},
        {"Löschen bei 10 setzt nur Zeile 10 zurück", {"XBtn10"}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}, 1},
        {"Löschen bei 3", {"XBtn3"}, {}, {1, 2, 4, 5, 6, 7, 8, 9, 10, -1}, 1},
        {"Löschen mit Abbruch ändert nichts", {"XBtn3"}, {Ergebnis::Abbruch}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
        {"Löschen, Dialog geschlossen", {"XBtn1"}, {Ergebnis::Geschlossen}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
        {"Tauschen nach unten", {"DwnBtn3"}, {}, {1, 2, 4, 3, 5, 6, 7, 8, 9, 10}, 0},
        {"Tauschen nach oben ist derselbe Tausch", {"UpBtn4"}, {}, {1, 2, 4, 3, 5, 6, 7, 8, 9, 10}, 0},
        {"Zweimal Tauschen stellt wieder her", {"DwnBtn3", "DwnBtn3"}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
        {"Unbekannter Typ wird mitgetauscht", {"DwnBtn7", "UpBtn10"}, {}, {1, 2, 3, 4, 5, 6, 8, 7, 10, 9}, 0},
        {"Einfügen und Löschen an derselben Stelle", {"PlusBtn2", "XBtn2"}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, -1}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        teile(*s).plan = vorher;
        for (int n = 1; n <= Rastplan::Anzahl; ++n)
            teile(*s).anzeige.setzeText(zeile(Reihe::Rastname, n), "L" + std::to_string(n));
        teile(*s).tabelle.TypbilderZeigen();
        dialoge.gezeigt.clear();
        dialoge.antworten.assign(f.antworten.begin(), f.antworten.end());
        for (const char* k : f.klicks) ASSERT_TRUE(s->klick(k)) << k;

        EXPECT_EQ(dialoge.anzahl("Rast wirklich löschen?"), f.fragen);
        EXPECT_EQ(dialoge.gezeigt.size(), static_cast<size_t>(f.fragen));
        for (int n = 1; n <= Rastplan::Anzahl; ++n) {
            const int alt = f.ergebnis[static_cast<size_t>(n - 1)];
            Rast neu;
            neu.RastName = "neue Rast";
            neu.Rastwahl = alt == 0;
            neu.RWEin = "9999";
            neu.RWAus = "0";
            const std::string soll =
                alt > 0 ? erwartet(vorher[alt], "L" + std::to_string(alt)) : erwartet(neu, "neue Rast");
            EXPECT_EQ(zeilentext(n), soll) << "Zeile " << n;
            // The add-on functions and run-time fields stay at their positions.
            EXPECT_EQ(teile(*s).plan[n].ZF_HA, vorher[n].ZF_HA) << n;
            EXPECT_EQ(teile(*s).plan[n].ZF_RA, vorher[n].ZF_RA) << n;
            EXPECT_EQ(teile(*s).plan[n].ZF_RE, vorher[n].ZF_RE) << n;
        }
    }
    const Meldung& frage = dialoge.gezeigt.at(0);
    EXPECT_EQ(frage.art, Dialogart::Warnung);
    EXPECT_TRUE(frage.mitAbbruch);
    EXPECT_THAT(frage.beschriftungen, ::testing::ElementsAre("Ok", "Abbruch"));
    EXPECT_EQ(frage.platz.links, 20 + 350);
    EXPECT_EQ(frage.platz.oben, 20 + 250);

    const std::pair<Steuer, const char*> hinweise[] = {{Steuer::PlusBtn1, "Rast einfügen"},
                                                       {Steuer::XBtn10, "Rast löschen"},
                                                       {Steuer::DwnBtn9, "Rast nach unten schieben"},
                                                       {Steuer::UpBtn2, "Rast nach oben schieben"}};
    for (const auto& [knopf, hinweis] : hinweise) EXPECT_EQ(teile(*s).anzeige.zustand(knopf).hinweis, hinweis);
}

// The stirrer settings of a new row come from their owner (the KBH page), for an insert
// as for the refill after a delete.
TEST_F(Rasteditortest, NeueZeileNimmtDieRuehrvorgabe) {
    teile(*s).rasteditor.einfuegevorgaben = [] { return Einfuegevorgaben{true, "30", "15"}; };
    ASSERT_TRUE(s->klick("PlusBtn5"));
    ASSERT_TRUE(s->klick("XBtn1"));
    for (const int n : {4, 10}) {
        const Rast& r = teile(*s).plan[n];
        EXPECT_TRUE(r.Ruehrwerk) << n;
        EXPECT_EQ(r.RWEin, "30");
        EXPECT_EQ(r.RWAus, "15");
    }
    EXPECT_TRUE(teile(*s).plan[4].Rastwahl);
    EXPECT_FALSE(teile(*s).plan[10].Rastwahl);
}

TEST_F(Rasteditortest, TypknopfSchaltetReihumUndZeigtDasBild) {
    struct Fall {
        int zeile;
        std::vector<std::pair<std::string_view, const char*>> folge;  // type and picture after each click
    };
    const Fall faelle[] = {
        {1, {{RastTyp::Unter, "Graphics\\Eis.bmp"}, {RastTyp::Unabhaengig, "Graphics\\Uhr.bmp"},
             {RastTyp::Ueber, "Graphics\\Feuer.bmp"}}},
        {3, {{RastTyp::Ueber, "Graphics\\Feuer.bmp"}}},  // independent → above
        {4, {{RastTyp::Ueber, "Graphics\\Feuer.bmp"}}},  // an unknown text starts over
    };
    EXPECT_EQ(teile(*s).anzeige.bild(Steuer::RastTypBtn4), "Graphics\\Uhr.bmp");
    for (const auto& f : faelle)
        for (const auto& [typ, bild] : f.folge) {
            ASSERT_TRUE(s->klick(zeile(Reihe::RastTypBtn, f.zeile)));
            EXPECT_EQ(teile(*s).plan[f.zeile].RastTyp, typ) << f.zeile;
            EXPECT_EQ(teile(*s).anzeige.bild(zeile(Reihe::RastTypBtn, f.zeile)), bild) << f.zeile;
        }
}

// The buttons are hidden while a process runs; a click that reaches the editor then all
// the same (a script, a late event) changes nothing and asks nothing.
TEST_F(Rasteditortest, WaehrendDesProzessesBleibtDieTabelle) {
    ASSERT_TRUE(s->klick("BitBtn1"));
    ASSERT_EQ(teile(*s).bp.zustand, Zustand::Laeuft);
    EXPECT_FALSE(teile(*s).anzeige.sichtbar(Steuer::Panel15));
    const Rastplan laufend = teile(*s).plan;
    dialoge.gezeigt.clear();
    for (const char* k : {"PlusBtn1", "XBtn2", "DwnBtn3", "UpBtn5", "RastTypBtn6"}) ASSERT_TRUE(s->klick(k));
    EXPECT_TRUE(dialoge.gezeigt.empty());
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        EXPECT_EQ(teile(*s).plan[n].RastName, laufend[n].RastName) << n;
        EXPECT_EQ(teile(*s).plan[n].RastTyp, laufend[n].RastTyp) << n;
    }
}

// A timed or remote start while the question waits: the table is the process's now.
TEST_F(Rasteditortest, StartWaehrendDerFrageVerhindertDasLoeschen) {
    dialoge.beimZeigen = [this] { s->klick(Steuer::BitBtn1); };
    ASSERT_TRUE(s->klick("XBtn1"));
    EXPECT_EQ(teile(*s).bp.zustand, Zustand::Laeuft);
    EXPECT_EQ(teile(*s).plan[1].RastName, "R1");
}

struct Pruefall {
    const char* eingabe;
    const char* temperatur;  // Solltempwahl: 0 … 110, else "20"
    bool temperaturUnerlaubt;
    const char* zeit;  // Solldauerwahl, RWEinWahl, RWAusWahl: 0 … 9999, else "60"
    bool zeitUnerlaubt;
};

TEST_F(Rasteditortest, ZahlPruefenInJedemGeprueftenFeld) {
    const Pruefall faelle[] = {
        {"", "0", false, "0", false},          {"0", "0", false, "0", false},
        {"00", "0", false, "0", false},        {"0042", "42", false, "42", false},
        {"110", "110", false, "110", false},   {"111", "20", true, "111", false},
        {"9999", "20", true, "9999", false},   {"10000", "20", true, "60", true},
        {"+5", "5", false, "5", false},        {"-5", "20", true, "60", true},
        {"-0", "0", false, "0", false},        {"6x5", "20", true, "60", true},
        {"abc", "20", true, "60", true},       {"4.5", "20", true, "60", true},
        {" 7", "20", true, "60", true},        {"7 ", "20", true, "60", true},
        {"99999999999999999999", "20", true, "60", true},
    };
    const Reihe felder[] = {Reihe::Solltempwahl, Reihe::Solldauerwahl, Reihe::RWEinWahl, Reihe::RWAusWahl};
    for (const auto& f : faelle)
        for (const Reihe r : felder)
            for (const int n : {1, 10}) {
                const Steuer feld = zeile(r, n);
                SCOPED_TRACE(std::string(name(feld)) + " \"" + f.eingabe + "\"");
                dialoge.gezeigt.clear();
                s->fenster().feld(feld)->schreiben(f.eingabe);
                ASSERT_TRUE(s->feldVerlassen(feld));
                const bool temperatur = r == Reihe::Solltempwahl;
                EXPECT_EQ(s->fenster().feld(feld)->lesen(), temperatur ? f.temperatur : f.zeit);
                // A bad entry is replaced and told once.
                const bool unerlaubt = temperatur ? f.temperaturUnerlaubt : f.zeitUnerlaubt;
                EXPECT_EQ(dialoge.anzahl("Unerlaubte Eingabe!"), unerlaubt ? 1 : 0);
                EXPECT_EQ(dialoge.gezeigt.size(), unerlaubt ? 1u : 0u);
            }
}

TEST(Zahlpruefung, GrenzenUndErsatzText) {
    const Zahlpruefung p = zahlPruefen("100", 0, 99, "fail");
    EXPECT_EQ(p.text, "fail");
    EXPECT_TRUE(p.unerlaubt);
    EXPECT_EQ(zahlPruefen("099", 0, 99, "fail").text, "99");
    EXPECT_FALSE(zahlPruefen("", 5, 99, "fail").unerlaubt);  // an empty field is "0" without a notice
}

// While brewing (running or paused) an emptied number field holds "0" at once; when no
// process runs it stays empty until it is left.
TEST_F(Rasteditortest, LeeresFeldWaehrendDesProzesses) {
    const Steuer felder[] = {Steuer::Solltempwahl2, Steuer::Solldauerwahl2, Steuer::RWEinWahl2, Steuer::RWAusWahl2};
    auto leeren = [&](const char* soll) {
        for (const Steuer f : felder) {
            s->fenster().feld(f)->schreiben("");
            EXPECT_EQ(s->fenster().feld(f)->lesen(), soll) << f;
            s->fenster().feld(f)->schreiben("12");
        }
        // A text field may be empty at any time.
        s->fenster().feld(Steuer::RastNameWahl2)->schreiben("");
        EXPECT_EQ(s->fenster().feld(Steuer::RastNameWahl2)->lesen(), "");
    };
    leeren("");
    ASSERT_TRUE(s->klick("BitBtn1"));
    ASSERT_EQ(teile(*s).bp.zustand, Zustand::Laeuft);
    leeren("0");
    ASSERT_TRUE(s->klick("BitBtn2"));
    ASSERT_EQ(teile(*s).bp.zustand, Zustand::Pausiert);
    leeren("0");
    ASSERT_TRUE(s->klick("BitBtn3"));
    ASSERT_EQ(teile(*s).bp.zustand, Zustand::Beendet);
    leeren("");
}

TEST_F(Rasteditortest, AnsichtenDerTabelle) {
    auto& a = teile(*s).anzeige;
    auto einstellansicht = [&] {
        EXPECT_FALSE(a.sichtbar(Steuer::Button30));
        EXPECT_TRUE(a.sichtbar(Steuer::Button29));
        for (const Steuer p : {Steuer::Panel8, Steuer::Panel10, Steuer::Panel14}) EXPECT_FALSE(a.sichtbar(p)) << p;
    };
    einstellansicht();
    ASSERT_TRUE(s->klick("Button29"));
    EXPECT_TRUE(a.sichtbar(Steuer::Button30));
    EXPECT_FALSE(a.sichtbar(Steuer::Button29));
    EXPECT_TRUE(a.sichtbar(Steuer::Panel8));
    EXPECT_TRUE(a.sichtbar(Steuer::Panel10));
    EXPECT_FALSE(a.sichtbar(Steuer::Panel14));
    s->fenster().feld(Steuer::RastNameWahl3)->schreiben("Eiweißrast");
    EXPECT_EQ(a.text(Steuer::Rastname3), "L3");  // not before the settings view

    ASSERT_TRUE(s->klick("Button30"));
    einstellansicht();
    EXPECT_EQ(a.text(Steuer::Rastname3), "Eiweißrast");
    EXPECT_EQ(a.text(Steuer::Rastname1), "R1");

    // With the Arduino functions on, both switches offer the button that opens their panel.
    teile(*s).einst.setzeWert(EZ::ArduinoZusatzfunktionen, "1");
    for (const char* k : {"Button29", "Button30"}) {
        a.verbergen(Steuer::BitBtn65);
        a.zeigen(Steuer::BitBtn66);
        ASSERT_TRUE(s->klick(k));
        EXPECT_TRUE(a.sichtbar(Steuer::BitBtn65)) << k;
        EXPECT_FALSE(a.sichtbar(Steuer::BitBtn66)) << k;
    }

    // Every start shows the settings view.
    ASSERT_TRUE(s->klick("Button29"));
    ASSERT_TRUE(s->klick("BitBtn1"));
    einstellansicht();
}

}  // namespace
