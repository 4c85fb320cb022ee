/*
 * Checks how the relay output hands one set of relay states to its channels and how it shows their
 * failures in the field Edit51. Recording channels take the place of the real drivers: they write
 * what they are told into a Kanalzustand that the fixture owns, and the tests set the flags in it
 * to make a channel fail, stay busy or refuse to finish. A test puts channels into use through the
 * settings, triggers a dispatch, then reads the field and the records. The records have to outlive
 * the dispatcher, because even a channel's destructor writes to its record.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "base/anzeige.h"
#include "base/simschleife.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "io/outputs/relaisausgabe.h"
#include "ui/ausgabeansicht.h"

using namespace sudlino;

namespace {

struct Kanalzustand {
    bool fehler = false, abgeschlossen = true, beschaeftigt = false, lebt = false;
    int gesendet = 0, abschluesse = 0;
    // -1 means nothing was sent yet, so an all-off order {0, 0, 0, 0} can be told from no order.
    std::array<int, 4> zuletzt{-1, -1, -1, -1};
};

struct Schalter : Ausgabekanal {
    Kanalzustand& z;
    explicit Schalter(Kanalzustand& k) : z(k) { z.lebt = true; }
    ~Schalter() override { z.lebt = false; }
    void senden(const Relaiswerte& w) override {
        ++z.gesendet;
        z.zuletzt = w.zustand;
    }
    bool fehler() const override { return z.fehler; }
    bool beschaeftigt() const override { return z.beschaeftigt; }
    // The time limit is ignored: the answer is the one the test has set, so no test waits here.
    bool abschliessen(int) override {
        ++z.abschluesse;
        return z.abgeschlossen;
    }
};

struct Verteiler : ::testing::Test {
    SimSchleife s;
    Aktoren aktoren;
    Einstellungen einst;
    Anzeige anzeige;
    // Before the dispatcher: its channels still write to them when it goes.
    Kanalzustand lpt, wlan, km, io, neu, spaeter;
    RelaisAusgabe ausgabe{s, aktoren, einst};
    Ausgabeansicht ansicht{ausgabe, anzeige};

    void SetUp() override {
        ausgabe.setzeKanal(Kanal::LPT, std::make_unique<Schalter>(lpt));
        ausgabe.setzeKanal(Kanal::WLAN, std::make_unique<Schalter>(wlan));
        ausgabe.setzeKanal(Kanal::KMTronic, std::make_unique<Schalter>(km));
        ausgabe.setzeKanal(Kanal::IOWarrior, std::make_unique<Schalter>(io));
        anzeige.setzeText(Steuer::Edit51, "0");
        einst.kopieAendern().usbPort = "/dev/ttyUSB0";
    }
    const std::string& portfeld() { return anzeige.text(Steuer::Edit51); }
};

}  // namespace

TEST_F(Verteiler, ErrBeiJedemGestoertenKanalUndDanachWiederDerPort) {
    einst.setzeFlag(EZ::LPT, true);
    einst.kopieAendern().lptAdresse = 956;
    lpt.fehler = true;
    ausgabe.ausgeben();
    EXPECT_EQ(portfeld(), "Err");
    lpt.fehler = false;
    ausgabe.ausgeben();
    EXPECT_EQ(portfeld(), "956");

    // A plug failing beside a working parallel port: "Err" all the same.
    einst.setzeFlag(EZ::WLAN, true);
    wlan.fehler = true;
    ausgabe.ausgeben();
    EXPECT_EQ(portfeld(), "Err");
    wlan.fehler = false;
    ausgabe.ausgeben();
    EXPECT_EQ(portfeld(), "956");
}

TEST_F(Verteiler, OhnePortGibtDieHeilungDasFeldZurueck) {
    // Plugs alone and the IO-Warrior show no port: a healed failure leaves what was there.
    const struct {
        int flag;
        const char* kartentyp;
        Kanalzustand* kanal;
    } faelle[] = {{EZ::WLAN, "", &wlan}, {EZ::USB, "IO-Warrior-Basis", &io}};
    for (const auto& f : faelle) {
        // Both go off first, or the channel of the case before would stay in use.
        einst.setzeFlag(EZ::WLAN, false);
        einst.setzeFlag(EZ::USB, false);
        einst.setzeFlag(f.flag, true);
        einst.kopieAendern().kartentyp = f.kartentyp;
        anzeige.setzeText(Steuer::Edit51, "vorher");
        f.kanal->fehler = true;
        ausgabe.ausgeben();
        EXPECT_EQ(portfeld(), "Err") << f.flag;
        // A second round while the channel still fails: the text to give back is the one from
        // before the first failure, not the "Err" that stands in the field by now.
        ausgabe.ausgeben();
        f.kanal->fehler = false;
        ausgabe.ausgeben();
        EXPECT_EQ(portfeld(), "vorher") << f.flag;
    }
}

TEST_F(Verteiler, DieWiederholungZeigtNurDenFehler) {
    einst.setzeFlag(EZ::USB, true);
    einst.kopieAendern().kartentyp = "KMTronic";
    km.fehler = true;
    ausgabe.USBAktualisieren();
    EXPECT_EQ(portfeld(), "Err");
    km.fehler = false;
    ausgabe.USBAktualisieren();
    EXPECT_EQ(portfeld(), "Err");  // no port from the repeat …
    ausgabe.ausgeben();
    EXPECT_EQ(portfeld(), "/dev/ttyUSB0");  // … the next call shows it again
    // Two repeats and one full call: the repeat sends the states as well, it does not just refresh
    // the field.
    EXPECT_EQ(km.gesendet, 3);
}

TEST_F(Verteiler, AmEndeSchliesstJederKanalAbUndEinFehlendesWirdGemeldet) {
    EXPECT_TRUE(ausgabe.abschliessen(100));
    wlan.abgeschlossen = false;
    EXPECT_FALSE(ausgabe.abschliessen(100));
    // Two calls, so two for each, though no channel was put into use: the refusal of one does not
    // keep the others from being asked.
    for (const Kanalzustand* k : {&lpt, &wlan, &km, &io}) EXPECT_EQ(k->abschluesse, 2);
}

TEST_F(Verteiler, EinErsetzterKanalBekommtAllesAusUndBleibtBisEsAngekommenIst) {
    einst.setzeFlag(EZ::LPT, true);
    aktoren.zustand = {1, 2, 0, 0};
    ausgabe.ausgeben();
    EXPECT_EQ(lpt.zuletzt, (std::array<int, 4>{1, 2, 0, 0}));

    lpt.beschaeftigt = true;  // what it sends takes a while (a script round)
    ausgabe.setzeKanal(Kanal::LPT, std::make_unique<Schalter>(neu));
    EXPECT_EQ(lpt.zuletzt, (std::array<int, 4>{0, 0, 0, 0}));
    // The state {1, 2, 0, 0} was the first order, the all-off on replacement the second.
    EXPECT_EQ(lpt.gesendet, 2);
    ausgabe.ausgeben();
    EXPECT_TRUE(lpt.lebt);
    EXPECT_EQ(lpt.gesendet, 2);  // out of use: it hears no more states
    EXPECT_EQ(neu.gesendet, 1);
    lpt.beschaeftigt = false;
    // The old driver goes with a dispatch after it has become free; until then the dispatcher
    // keeps owning it.
    ausgabe.ausgeben();
    EXPECT_FALSE(lpt.lebt);

    // A driver that has never sent goes without a word, and one still busy at the end
    // finishes there.
    ausgabe.setzeKanal(Kanal::WLAN, std::make_unique<Schalter>(spaeter));
    EXPECT_EQ(wlan.gesendet, 0);
    EXPECT_FALSE(wlan.lebt);
    neu.beschaeftigt = true;
    // Taken out with no successor while still busy: it stays held until abschliessen asks it once
    // and lets it go.
    ausgabe.setzeKanal(Kanal::LPT, nullptr);
    EXPECT_TRUE(ausgabe.abschliessen(100));
    EXPECT_EQ(neu.abschluesse, 1);
    EXPECT_FALSE(neu.lebt);
}
