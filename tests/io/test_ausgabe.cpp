/*
 * Turns output states and settings into relay values and checks who hears of them: the sending
 * channels, the port field and the switching timers. The fixture replaces the channels of
 * u.ausgabe with recorders that append to one shared protokoll. A test sets choices in u.einst and
 * states in u.aktoren, then calls ausgeben(), presses a switching action or lets time pass with
 * u.laufe(). What was sent is then read back in order, and feld shows what the port field was
 * told. Tests that send more than once clear protokoll in between, or the earlier sends would
 * count again.
 */
#include <gtest/gtest.h>

#include "gemeinsam/steuerausgabe.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "io/outputs/relaisverwendung.h"
#include "io/ausgabeumgebung.h"
#include "io/portfeld.h"

namespace sudlino::test {
namespace {

// The values are held by copy, so a record keeps what was sent at that moment even when later
// switching changes the outputs.
struct Aufruf {
    std::string kanal;
    Relaiswerte werte;
};

// Records what each channel was sent, in order.
struct Protokollkanal : Ausgabekanal {
    Protokollkanal(std::vector<Aufruf>& p, std::string n) : protokoll(p), name(std::move(n)) {}
    void senden(const Relaiswerte& w) override { protokoll.push_back({name, w}); }
    // A reference to the fixture's one list, shared by the recorders: this is what makes the order
    // across different channels visible.
    std::vector<Aufruf>& protokoll;
    std::string name;
};

struct Ausgabe : ::testing::Test {
    Ausgabeumgebung u;
    // Built from u.ausgabe, so it has to stay declared after u; members are constructed in the
    // order of their declaration.
    Portfeld feld{u.ausgabe};
    std::vector<Aufruf> protokoll;
    void SetUp() override {
        // The names of the USB cards are spelled exactly like the kartentyp settings, the
        // IO-Warrior's included, so PortfeldNachKartentyp can compare a recorded channel with the
        // card type directly.
        const std::pair<Kanal, const char*> kanaele[] = {
            {Kanal::LPT, "LPT"},         {Kanal::BATCH, "BATCH"},         {Kanal::WLAN, "WLAN"},
            {Kanal::KMTronic, "KMTronic"}, {Kanal::ICStation, "ICStation"}, {Kanal::Denkovi, "Denkovi"},
            {Kanal::SainSmart, "SainSmart"}, {Kanal::IOWarrior, "IO-Warrior-Basis"}};
        for (const auto& [k, n] : kanaele) u.ausgabe.setzeKanal(k, std::make_unique<Protokollkanal>(protokoll, n));
    }
    std::vector<std::string> kanaele() const {
        std::vector<std::string> n;
        for (const auto& a : protokoll) n.push_back(a.kanal);
        return n;
    }
};

// Relay n weighs 2^(n-1), so relays 1 and 2 give 1 + 2 = 3 and relay 8 gives 128. With "Code" the
// output's own code counts instead, here 5. The weights are added and not combined as bits: two
// outputs on relay 1 give 2, not 1.
TEST_F(Ausgabe, LPTSummeUndRelaiswerte) {
    struct Fall {
        const char* name;
        std::vector<std::pair<Ausgang, const char*>> relais;  // LPT choice of outputs that are on
        const char* code1;
        int summe;
    };
    const Fall faelle[] = {
        {"Heizung 1 + Rührwerk 2", {{Ausgang::Heizung, "1"}, {Ausgang::Ruehrwerk, "2"}}, "1", 3},
        {"Heizung Code 5", {{Ausgang::Heizung, "Code"}}, "5", 5},
        {"Pumpe auf Relais 8", {{Ausgang::Pumpe, "8"}}, "1", 128},
        {"zwei Ausgänge auf Relais 1 addieren sich", {{Ausgang::Heizung, "1"}, {Ausgang::Ruehrwerk, "1"}}, "1", 2},
    };
    for (const Fall& f : faelle) {
        // A fresh environment for each case, since relay choices and switched-on outputs left over
        // from the case before would enter the next sum.
        Ausgabeumgebung v;
        Portfeld summe{v.ausgabe};
        v.einst.setzeWert(EZ::LPTCode1, f.code1);
        for (const auto& [a, r] : f.relais) {
            v.einst.setzeWert(EZ::LPTRelais[static_cast<size_t>(a)], r);
            v.aktoren[a] = 1;
        }
        v.ausgabe.ausgeben();
        EXPECT_EQ(v.ausgabe.werte().LPTSumme, f.summe) << f.name;
        EXPECT_EQ(summe.summe, f.summe) << f.name;
    }
    // Outputs that are off do not count.
    u.aktoren[Ausgang::Alarm] = 0;
    // The alarm's weight of 8 = 2^(4-1) is listed although the output is off; only the sum leaves
    // it out.
    EXPECT_EQ(u.ausgabe.werte().LPTRelaiswert[3], 8);
    EXPECT_EQ(u.ausgabe.werte().LPTSumme, 0);
}

// The same relay number gives different values on different cards. SainSmart, KMTronic and
// ICStation follow 2^(n-1), so relay 3 is 4. The Denkovi values fit 2^(2n-1) for relays 1 to 4 and
// 2^(2n-10) for 5 to 8: relay 4 is 2^7 = 128, relay 5 is 2^0 = 1.
TEST_F(Ausgabe, USBRelaiswertNachKartentyp) {
    struct Fall {
        const char* kartentyp;
        int relais;
        int wert;
    };
    const Fall faelle[] = {{"Denkovi", 1, 2},   {"Denkovi", 4, 128},  {"Denkovi", 5, 1}, {"Denkovi", 8, 64},
                           {"SainSmart", 1, 1}, {"KMTronic", 8, 128}, {"ICStation", 3, 4}};
    for (const Fall& f : faelle) {
        u.einst.kopieAendern().kartentyp = f.kartentyp;
        u.einst.kopieAendern().usbRelais[0] = f.relais;
        EXPECT_EQ(USBRelaiswert(u.einst, Ausgang::Heizung), f.wert) << f.kartentyp << " " << f.relais;
    }
    // "Code": the output's own USB code, for any card type.
    u.einst.kopieAendern().usbRelais[1] = 'C' - '0';
    // 256 needs nine bits, so the test also fails if the code is cut down to one byte on the way.
    u.einst.setzeWert(EZ::USBCodes[1], "256");
    EXPECT_EQ(USBRelaiswert(u.einst, Ausgang::Ruehrwerk), 256);
}

TEST_F(Ausgabe, KanaeleInFesterReihenfolgeMitAllenWerten) {
    // Switched on in another order than the one expected below: the sending order comes from
    // ausgeben(), not from the settings.
    for (int z : {EZ::USB, EZ::LPT, EZ::WLAN, EZ::BATCH}) u.einst.setzeFlag(z, true);
    u.einst.kopieAendern().kartentyp = "SainSmart";
    u.einst.kopieAendern().lptAdresse = 888;
    u.aktoren[Ausgang::Heizung] = 1;
    u.ausgabe.ausgeben();
    EXPECT_EQ(kanaele(), (std::vector<std::string>{"LPT", "BATCH", "WLAN", "SainSmart"}));
    // A channel gets the whole set of values, not just its own: the LPT recorder sees the USB
    // weights too, and they are listed for outputs that are off.
    for (const auto& a : protokoll) {
        EXPECT_EQ(a.werte.zustand, (std::array<int, 4>{1, 0, 0, 0}));
        EXPECT_EQ(a.werte.LPTSumme, 1);
        EXPECT_EQ(a.werte.USBRelaiswert, (std::array<int, 4>{1, 2, 4, 8}));
    }
    EXPECT_EQ(feld.text, "888");  // the parallel port wins the port field

    // Nothing in use: nothing sent, but the sum is still shown.
    protokoll.clear();
    for (int z : {EZ::USB, EZ::LPT, EZ::WLAN, EZ::BATCH}) u.einst.setzeFlag(z, false);
    u.ausgabe.ausgeben();
    EXPECT_TRUE(protokoll.empty());
    // The heating is still on from above, hence 1 and not 0.
    EXPECT_EQ(feld.summe, 1);
}

// KMTronic and ICStation are reached through the COM port and show its name, Denkovi and SainSmart
// show the device index. The IO-Warrior comes last on purpose of the check: the "2" left by the
// card before it must be gone.
TEST_F(Ausgabe, PortfeldNachKartentyp) {
    u.einst.setzeFlag(EZ::USB, true);
    u.einst.kopieAendern().usbPort = "COM3";
    u.einst.kopieAendern().deviceIndex = 2;
    const std::pair<const char*, const char*> faelle[] = {{"KMTronic", "COM3"}, {"ICStation", "COM3"},
                                                          {"Denkovi", "2"},     {"SainSmart", "2"},
                                                          {"IO-Warrior-Basis", ""}};
    for (const auto& [typ, port] : faelle) {
        u.einst.kopieAendern().kartentyp = typ;
        protokoll.clear();
        u.ausgabe.ausgeben();
        EXPECT_EQ(feld.text, port) << typ;
        EXPECT_EQ(kanaele(), std::vector<std::string>{typ});
    }
    // USB stays switched on, yet a card type without a channel sends nothing at all.
    u.einst.kopieAendern().kartentyp = "Unbekannt";
    protokoll.clear();
    u.ausgabe.ausgeben();
    EXPECT_TRUE(protokoll.empty());
}

TEST_F(Ausgabe, WiederholtimerSendenAlleFuenfSekundenUndStoppenSichSelbst) {
    // The test connects the timers to their update methods itself; without a handler a tick would
    // reach no channel.
    u.ausgabe.USB_Update_Tmr.setzeHandler([this] { u.ausgabe.USBAktualisieren(); });
    u.ausgabe.Batch_Update_Tmr.setzeHandler([this] { u.ausgabe.BatchAktualisieren(); });
    u.einst.setzeFlag(EZ::USB, true);
    u.einst.setzeFlag(EZ::BATCH, true);
    u.einst.kopieAendern().kartentyp = "KMTronic";
    u.einst.kopieAendern().usbPort = "COM7";
    u.ausgabe.USB_Update_Tmr.starten();
    u.ausgabe.Batch_Update_Tmr.starten();
    // Ticks fall due at 5, 10 and 15 s, so three sends per timer, the last one exactly at the end
    // of the run. USB comes first in each pair, as its timer was started first.
    u.laufe(15000);
    EXPECT_EQ(kanaele(), (std::vector<std::string>{"KMTronic", "BATCH", "KMTronic", "BATCH", "KMTronic", "BATCH"}));
    EXPECT_EQ(feld.meldungen, 0);  // a repeat that works tells the port field nothing

    // Clearing the flags does not touch the timers. The next tick, 5 s later, finds its channel
    // out of use, sends nothing and stops its own timer.
    u.einst.setzeFlag(EZ::USB, false);
    u.einst.setzeFlag(EZ::BATCH, false);
    protokoll.clear();
    u.laufe(5000);
    EXPECT_TRUE(protokoll.empty());
    EXPECT_FALSE(u.ausgabe.USB_Update_Tmr.aktiv());
    EXPECT_FALSE(u.ausgabe.Batch_Update_Tmr.aktiv());
}

// The state an output gets is the position of its relay choice, so relay 3 gives 3 and "Code"
// gives 9. Switching on also ends the wait for "on" and starts the timer that will switch off
// again.
TEST_F(Ausgabe, SchaltaktionenSetzenEinwertBildUndTimerpaar) {
    u.einst.setzeFlag(EZ::LPT, true);
    u.einst.setzeWert(EZ::LPTHeizung, "3");
    u.einst.setzeWert(EZ::LPTRelais[3], "Code");
    u.schalt.HeizungEinschalten();
    EXPECT_EQ(u.aktoren[Ausgang::Heizung], 3);
    EXPECT_FALSE(u.zeit.TimerHEin.aktiv());
    EXPECT_TRUE(u.zeit.TimerHAus.aktiv());
    EXPECT_TRUE(u.zeit.HendiTimer.aktiv());
    ASSERT_EQ(kanaele(), std::vector<std::string>{"LPT"});
    EXPECT_EQ(protokoll[0].werte.zustand[0], 3);

    int ton = 0;
    // On adds 1 and off takes away 10, so one call of each gives -9, while a second "on" would
    // show as -8.
    u.schalt.alarmton = [&](bool an) { ton += an ? 1 : -10; };
    u.schalt.AlarmEinschalten();
    EXPECT_EQ(u.aktoren[Ausgang::Alarm], 9);  // "Code" is the ninth entry
    EXPECT_EQ(u.anzeige.bild(Steuer::Image6), "Graphics\\Alarm-ein.bmp");
    EXPECT_TRUE(u.zeit.TimerAAus.aktiv());
    u.schalt.AlarmAusschalten();
    EXPECT_EQ(ton, -9);
    EXPECT_TRUE(u.zeit.TimerAEin.aktiv());

    // Under manual control the state, picture and sound stay, the timers still hand over.
    u.aktoren.Handsteuerung[3] = true;
    // Taken after the earlier switching, so the comparison below shows whether this one call
    // caused a further output.
    const int ausgabenVorher = u.ausgaben;
    u.schalt.AlarmEinschalten();
    EXPECT_EQ(u.aktoren[Ausgang::Alarm], 0);
    EXPECT_EQ(u.anzeige.bild(Steuer::Image6), "Graphics\\Alarm-aus.bmp");
    EXPECT_EQ(ton, -9);
    EXPECT_EQ(u.ausgaben, ausgabenVorher);
    EXPECT_TRUE(u.zeit.TimerAAus.aktiv());
    EXPECT_FALSE(u.zeit.TimerAEin.aktiv());

    // A choice that is none of the list (a damaged file) still switches on.
    u.einst.setzeWert(EZ::LPTRelais[1], "");
    u.schalt.RuehrwerkEinschalten();
    EXPECT_TRUE(u.ein(Ausgang::Ruehrwerk));
}

TEST_F(Ausgabe, RuehrwerkBleibtBeiLaufenderHeizungAn) {
    u.einst.setzeFlag(EZ::RuehrwerkDurchgehend, true);
    u.schalt.RuehrwerkEinschalten();
    u.aktoren[Ausgang::Heizung] = 1;
    // The off action is refused while the heating runs, but TimerREin starts all the same, so the
    // stirrer's cycle goes on.
    u.schalt.RuehrwerkAusschalten();
    EXPECT_TRUE(u.ein(Ausgang::Ruehrwerk));
    EXPECT_TRUE(u.zeit.TimerREin.aktiv());
    u.aktoren[Ausgang::Heizung] = 0;
    u.schalt.RuehrwerkAusschalten();
    EXPECT_FALSE(u.ein(Ausgang::Ruehrwerk));
}

// Applying the use returns the name in force, stores it in relais4 and sets what the pump's button
// offers. The press on the button makes it offer "off", which the renaming to "Kühlung" must keep.
TEST_F(Ausgabe, Relaisverwendung) {
    u.einst.setzeWert(EZ::Relais4, "Pumpe");
    EXPECT_EQ(RelaisverwendungAnwenden(u.einst, u.aktoren, u.hand), "Pumpe");
    EXPECT_EQ(u.einst.kopie().relais4, "Pumpe");
    EXPECT_TRUE(u.hand.zeigtEin(Ausgang::Pumpe));
    u.hand.Schaltknopf(Ausgang::Pumpe);
    EXPECT_FALSE(u.hand.zeigtEin(Ausgang::Pumpe));

    // A new name leaves the button offering what it offered: the output is on.
    u.einst.setzeWert(EZ::Relais4, "Kühlung");
    EXPECT_EQ(RelaisverwendungAnwenden(u.einst, u.aktoren, u.hand), "Kühlung");
    EXPECT_FALSE(u.hand.zeigtEin(Ausgang::Pumpe));

    // The list's shown text, as typed into the control, names the same use; anything else is the pump.
    for (const auto& [wahl, name] : {std::pair{"Heizung, Rührwerk, Pumpe, Alarm", "Pumpe"},
                                     {"Heizung, Rührwerk, Kühlung, Alarm", "Kühlung"},
                                     {"Lüfter", "Pumpe"}}) {
        u.einst.setzeWert(EZ::Relais4, wahl);
        EXPECT_EQ(RelaisverwendungAnwenden(u.einst, u.aktoren, u.hand), name) << wahl;
    }
}

}  // namespace
}  // namespace sudlino::test
