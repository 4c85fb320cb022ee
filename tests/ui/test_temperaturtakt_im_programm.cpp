// The temperature tick as the program runs it: Timer1 on the simulated loop, the
// window's events by control name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "persist/einstellungsdatei.h"
#include "ui/sudlino.h"
#include "gemeinsam/testzugang.h"

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

// The members are destroyed in reverse order, so s goes first, while the loop, clock, dialogs and
// temporary folder it was built on still exist. Keep s declared last.
class TemperaturImProgramm : public ::testing::Test {
protected:
    test::Tempordner ordner{"sudlino-takt"};
    fs::path basis = ordner.pfad;
    SimSchleife schleife;
    SimUhr uhr{schleife};
    test::Listendialoge dialoge;
    std::unique_ptr<Sudlino> s;

    void SetUp() override {
        fs::create_directories(basis / "Temperatur");
        fs::create_directories(basis / "Graphics");
        fs::create_directories(basis / "Setup");
        Einstellungen standard;
        ASSERT_TRUE(EinstellungenSpeichern(basis / "Setup" / "Setup.txt", standard));
        // Each temporary stream closes at once and leaves an empty file, 101 in all, so a picture
        // name exists for each whole degree from 0 to 100.
        for (int i = 0; i <= 100; ++i) std::ofstream(basis / "Graphics" / ("Thermo" + std::to_string(i) + ".jpg"));
        s = std::make_unique<Sudlino>(schleife, uhr, dialoge, basis);
        test::teile(*s).einst.setzeWert(EZ::KesselName, "Kessel 1");
        test::teile(*s).einst.kopieAendern().temperaturdatei = "log.txt";
    }
    // Opening without append truncates the file, so the new line is its only one. Binary mode
    // keeps the "\r\n" exactly as written on every platform.
    void letzteZeile(const std::string& z) {
        std::ofstream(basis / "Temperatur" / "log.txt", std::ios::binary) << "01.01.24 12:00:00;" << z << "\r\n";
    }
};

TEST_F(TemperaturImProgramm, TaktLaeuftJedeSekundeVomHochfahrenAn) {
    letzteZeile("20.0");
    s->hochfahren();  // resets the file to its seed line and reads it at once
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Panel1), "21.0 °C");
    EXPECT_EQ(s->fenster().taskleistentitel(), "Kessel 1 - 21°C, 0%");
    EXPECT_DOUBLE_EQ(test::teile(*s).mw.Gradient, 0.0);

    // The new value must stay unseen for 999 ms and show at 1000 ms, which pins the period to one
    // second. The gradient is then 23.0 - 21.0 = 2.0.
    letzteZeile("23.0");
    schleife.laufe(999);
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Panel1), "21.0 °C");
    schleife.laufe(1);
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Panel1), "23.0 °C");
    EXPECT_DOUBLE_EQ(test::teile(*s).mw.Gradient, 2.0);

    // Slider and simulation switch by their control names.
    ASSERT_TRUE(s->klick("Button20"));
    ASSERT_TRUE(s->positionGeaendert("TrackBar1", 200));
    schleife.laufe(1000);
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Panel1), "80.0 °C");
    EXPECT_EQ(test::teile(*s).anzeige.bild(Steuer::Image1), "Graphics\\Thermo80.jpg");

    // The second click ends the simulation, so the reading comes from the file again, which still
    // holds 23.0.
    ASSERT_TRUE(s->klick("Button20"));
    test::teile(*s).einst.setzeWert(EZ::Temperaturkorrekturwert, "9");
    ASSERT_TRUE(s->feldVerlassen("Edit93"));
    EXPECT_EQ(dialoge.texte(), std::vector<std::string>{"Unerlaubte Eingabe!"});
    // Unlike the refused 9, this correction is accepted and added to the file's value on the next
    // tick: 23.0 - 2.5 = 20.5.
    test::teile(*s).einst.setzeWert(EZ::Temperaturkorrekturwert, "-2.5");
    ASSERT_TRUE(s->feldVerlassen("Edit93"));
    schleife.laufe(1000);
    EXPECT_EQ(test::teile(*s).anzeige.text(Steuer::Panel1), "20.5 °C");
}

}  // namespace
