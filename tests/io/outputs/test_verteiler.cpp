#include <gtest/gtest.h>

#include <memory>

#include "base/anzeige.h"
#include "base/simschleife.h"
#include "core/aktoren.h"
#include "core/einstellungen.h"
#include "io/outputs/relaisausgabe.h"

using namespace sudlino;

namespace {

// Kept outside the channel because the dispatcher owns the Schalter: the test changes and reads
// the state here after handing the channel over.
struct Kanalzustand {
    bool fehler = false, abgeschlossen = true;
    int gesendet = 0, abschluesse = 0;
};

// The states are declared after ausgabe in the fixture and so are destroyed before it: a
// destructor added here must not touch z.
struct Schalter : Ausgabekanal {
    Kanalzustand& z;
    explicit Schalter(Kanalzustand& k) : z(k) {}
    void senden(const Relaiswerte&) override { ++z.gesendet; }
    bool fehler() const override { return z.fehler; }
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
    RelaisAusgabe ausgabe{s, aktoren, einst, anzeige};
    Kanalzustand lpt, wlan, km, io;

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
        // Both flags are cleared so that the channel of the case before has no part in this one.
        einst.setzeFlag(EZ::WLAN, false);
        einst.setzeFlag(EZ::USB, false);
        einst.setzeFlag(f.flag, true);
        einst.kopieAendern().kartentyp = f.kartentyp;
        anzeige.setzeText(Steuer::Edit51, "vorher");
        f.kanal->fehler = true;
        ausgabe.ausgeben();
        EXPECT_EQ(portfeld(), "Err") << f.flag;
        // A second failing call in a row: the text kept for later must still be "vorher" and not
        // the "Err" now in the field.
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
    // Two repeats and one full call: the repeat sends as well, it only leaves the port text alone.
    EXPECT_EQ(km.gesendet, 3);
}

TEST_F(Verteiler, AmEndeSchliesstJederKanalAbUndEinFehlendesWirdGemeldet) {
    EXPECT_TRUE(ausgabe.abschliessen(100));
    wlan.abgeschlossen = false;
    EXPECT_FALSE(ausgabe.abschliessen(100));
    // One closing per call for each channel. The plug's false in the second call must not keep the
    // channels after it from being closed.
    for (const Kanalzustand* k : {&lpt, &wlan, &km, &io}) EXPECT_EQ(k->abschluesse, 2);
}
