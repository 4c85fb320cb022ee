// The whole program on the real loop and clock, its window included, against the board
// emulator sudlino-arduino: over UDP on loopback and over a pty the emulator makes. The
// emulator's kettle heats on the telegram's heater bit; its buttons start and end.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/zahltext.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"
#include "gemeinsam/testzugang.h"
#include "gemeinsam/udpplatine.h"
#include "persist/einstellungsdatei.h"
#include "persist/rezeptdatei.h"
#include "qt/hauptfenster.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "qtanwendung.h"
#include "ui/sudlino.h"

extern char** environ;

using namespace sudlino;
namespace fs = std::filesystem;

namespace {

constexpr const char* EndeText = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";

class Emulator {
public:
    Emulator(const std::vector<std::string>& args, const fs::path& ausgabe) {
        std::string programm = std::string(SUDLINO_DATEN) + "/sudlino-arduino";
        std::vector<char*> argv{programm.data()};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::posix_spawn(&pid_, programm.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Emulator() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool laeuft() const { return pid_ > 0; }
    // True once it has ended by itself, with exit code 0.
    bool fertig() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        erfolg_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return true;
    }
    bool erfolg() const { return erfolg_; }

private:
    pid_t pid_ = -1;
    bool erfolg_ = false;
};

class ArduinoEmulator : public ::testing::Test {
protected:
    ArduinoEmulator() { qtAnwendung(); }

    // The program on an installation copy whose settings hold these lines.
    void starten(const std::vector<std::pair<int, std::string>>& werte) {
        for (const auto& e : fs::directory_iterator(SUDLINO_DATEN))
            if (e.is_directory()) fs::copy(e.path(), ordner.pfad / e.path().filename(), fs::copy_options::recursive);
        Einstellungen einst;
        for (const auto& [zeile, wert] : werte) einst.setzeWert(zeile, wert);
        ASSERT_TRUE(EinstellungenSpeichern(ordner.pfad / "Setup/Setup.txt", einst));
        logik = std::make_unique<Sudlino>(schleife, uhr, dialoge, ordner.pfad);
        logik->trockenlauf().arduino().geraeteVerwenden();
        logik->hochfahren();
        Rast& r = test::teile(*logik).plan[1];
        r.Rastwahl = true;
        r.Solltemp = "70";
        r.Solldauer = "30";
        fenster = std::make_unique<Hauptfenster>(*logik);
        schleife.nachEreignis = [this] { fenster->abgleichen(); };
        fenster->show();
        fenster->seiten()->setCurrentIndex(3);  // "Arduino"
    }
    void TearDown() override {
        schleife.nachEreignis = nullptr;
        fenster.reset();
        logik.reset();
    }
    // The real loop until the emulator has ended, `hoechstens` at most.
    void laufenBisFertig(Emulator& emu, std::chrono::milliseconds hoechstens) {
        QEventLoop warten;
        QTimer schauen;
        QObject::connect(&schauen, &QTimer::timeout, [&] {
            if (emu.fertig()) warten.quit();
        });
        schauen.start(50);
        QTimer::singleShot(static_cast<int>(hoechstens.count()), &warten, &QEventLoop::quit);
        warten.exec();
    }
    // The real loop for a while.
    static void laufen(int ms) {
        QEventLoop warten;
        QTimer::singleShot(ms, &warten, &QEventLoop::quit);
        warten.exec();
    }
    std::vector<std::string> zustaende() const { return zustaende_; }
    // Notes every state the process passes through.
    void zustaendeVerfolgen() {
        auto& h = test::teile(*logik).prozess.haken;
        h.laeuft.verbinden([this] { zustaende_.push_back("Laeuft"); });
        h.stoppBeendet.verbinden([this] { zustaende_.push_back("Beendet"); });
    }
    std::string memo() const {
        return fenster->findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString();
    }

    test::Tempordner ordner{"sudlino-emulator"};
    QtSchleife schleife;
    QtUhr uhr;
    test::Listendialoge dialoge;
    std::unique_ptr<Sudlino> logik;
    std::unique_ptr<Hauptfenster> fenster;
    std::vector<std::string> zustaende_;
};

bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// Some line of `text` holds all of `teile`.
bool zeileMit(const std::string& text, std::initializer_list<const char*> teile) {
    size_t anfang = 0;
    while (anfang < text.size()) {
        const size_t ende = std::min(text.find('\n', anfang), text.size());
        const std::string zeile = text.substr(anfang, ende - anfang);
        bool alle = true;
        for (const char* t : teile) alle = alle && enthaelt(zeile, t);
        if (alle) return true;
        anfang = ende + 1;
    }
    return false;
}

}  // namespace

TEST_F(ArduinoEmulator, EinSudUeberUdp) {
    const uint16_t aus = test::freierPort(), ein = test::freierPort();
    starten({{EZ::Temperaturmessung, "ARDUINO"},
             {EZ::Arduino, "1"},
             {EZ::ArduinoIP, "127.0.0.1"},
             {EZ::ArduinoUDPOut, std::to_string(aus)},
             {EZ::ArduinoUDPIn, std::to_string(ein)}});
    zustaendeVerfolgen();
    laufen(700);  // the link is up
    ASSERT_EQ(logik->trockenlauf().arduino().verbindung(), Arduinoverbindung::UDP);

    // 20 kW into 5 l: about 1 K a second while the heater is on.
    Emulator emu({"--udp", "127.0.0.1:" + std::to_string(ein), "--hoere", std::to_string(aus), "--kessel",
                  "start=55,leistung=20000,liter=5,verzoegerung=0", "--befehl", "3:s", "--befehl", "9:e", "--dauer",
                  "11"},
                 ordner.pfad / "emulator.txt");
    ASSERT_TRUE(emu.laeuft());
    laufenBisFertig(emu, std::chrono::seconds(20));
    ASSERT_TRUE(emu.erfolg());
    laufen(1100);  // the tick takes the last reading

    // The board's buttons started and ended the brew, the end with its notice.
    EXPECT_EQ(zustaende(), (std::vector<std::string>{"Laeuft", "Beendet"}));
    EXPECT_EQ(dialoge.anzahl(EndeText), 1);
    // The kettle warmed while the heater was on; the program read it from the board.
    const double ist = logik->trockenlauf().messwerte().Isttemperatur;
    EXPECT_GT(ist, 57.0);
    EXPECT_LT(ist, 70.0);
    EXPECT_EQ(logik->trockenlauf().arduino().ArduinoTemperatur(), festkomma(ist, 1));
    const std::string ausgabe = test::leseRoh(ordner.pfad / "emulator.txt");
    EXPECT_TRUE(zeileMit(ausgabe, {"Heizung EIN, ", "| Laeuft | NTC10000 | Soll 70 °C"})) << ausgabe;
    EXPECT_TRUE(enthaelt(ausgabe, "Befehl e gesendet")) << ausgabe;
    EXPECT_TRUE(enthaelt(ausgabe, "Heizung aus, Rührwerk aus, Relais 3 aus, Alarm aus | Beendet")) << ausgabe;

    // Memo1 shows what the link wrote, line for line.
    const std::string m = memo();
    EXPECT_TRUE(enthaelt(m, "UDP-IN - ")) << m;
    EXPECT_TRUE(enthaelt(m, "Arduinoschaltbefehl empfangen")) << m;
    EXPECT_EQ(m, logik->trockenlauf().arduino().protokoll().text());
    // For looking at it: the page with the traffic of a brew.
    fenster->grab().save(QString::fromStdString((fs::temp_directory_path() / "sudlino_arduino_udp.png").string()));
}

TEST_F(ArduinoEmulator, EinSudUeberEinPseudoterminal) {
    const std::string link = (ordner.pfad / "arduino").string();
    Emulator emu({"--pty", link, "--kessel", "start=20", "--befehl", "3:s", "--befehl", "6:e", "--dauer", "8"},
                 ordner.pfad / "emulator.txt");
    ASSERT_TRUE(emu.laeuft());
    for (int i = 0; i < 400 && !fs::exists(link); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(link));
    starten({{EZ::Temperaturmessung, "ARDUINO"},
             {EZ::Arduino, "1"},
             {EZ::ArduinoPortTyp, "USB"},
             {EZ::ArduinoUSBPort, link}});
    zustaendeVerfolgen();
    laufenBisFertig(emu, std::chrono::seconds(20));
    ASSERT_TRUE(emu.erfolg());

    EXPECT_EQ(logik->trockenlauf().arduino().protokoll().zeilen().front(), "Connected");
    // Ended over the serial link: no end notice.
    EXPECT_EQ(zustaende(), (std::vector<std::string>{"Laeuft", "Beendet"}));
    EXPECT_EQ(dialoge.anzahl(EndeText), 0);
    EXPECT_EQ(logik->trockenlauf().arduino().ArduinoTemperatur(), "20.0");
    EXPECT_DOUBLE_EQ(logik->trockenlauf().messwerte().Isttemperatur, 20.0);
    const std::string ausgabe = test::leseRoh(ordner.pfad / "emulator.txt");
    EXPECT_TRUE(enthaelt(ausgabe, "| Laeuft | NTC10000 | Soll 70 °C | Ist 20.0 °C")) << ausgabe;
    EXPECT_TRUE(enthaelt(ausgabe, "| Beendet |")) << ausgabe;
    EXPECT_FALSE(fs::exists(link));  // the emulator removed its link
    // The board went with the emulator: the program says so.
    laufen(400);
    EXPECT_EQ(logik->trockenlauf().arduino().protokoll().zeilen().back(), "No " + link);
    EXPECT_TRUE(enthaelt(memo(), "USB-IN - ")) << memo();
    // The address fields gave way to the serial port, their labels with them.
    for (auto* l : fenster->findChildren<QLabel*>()) {
        if (l->text() == "IP-OUT:" || l->text() == "Port-OUT:" || l->text() == "Port-IN") {
            EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
        }
    }
    EXPECT_TRUE(fenster->findChild<QWidget*>("ComboBox40")->isVisible());
    fenster->grab().save(QString::fromStdString((fs::temp_directory_path() / "sudlino_arduino_usb.png").string()));
}

// The dry run in real time with its devices speaks the real link: the emulator and the
// dry run brew together for thirty seconds, headless.
TEST(ArduinoTrockenlauf, EchtzeitMitGeraetenBrautMitDemEmulator) {
    test::Tempordner ordner{"sudlino-emulator-sim"};
    Rastplan plan;
    plan[1].Rastwahl = true;
    plan[1].Solltemp = "70";
    plan[1].Solldauer = "30";
    plan[1].RastTyp = std::string(RastTyp::Unabhaengig);
    const fs::path rezept = ordner.pfad / "Sud.rzt";
    ASSERT_TRUE(RezeptSpeichern(rezept, plan));
    const uint16_t aus = test::freierPort(), ein = test::freierPort();
    const fs::path spur = ordner.pfad / "spur.jsonl";
    const std::vector<std::string> argumente = {
        SUDLINO_SIM, "--echtzeit", "--geraete", "--dauer", "30", "--rezept", rezept.string(),
        "--setze", "Temperaturmessung=ARDUINO", "--setze", "Steuerung über \"Arduino\"=1",
        "--setze", "Arduino-IP-Port-Nummer=127.0.0.1", "--setze", "Arduino-UDP-Port-OUT=" + std::to_string(aus),
        "--setze", "Arduino-UDP-Port-IN=" + std::to_string(ein)};
    std::vector<char*> argv;
    for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, spur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, (ordner.pfad / "fehler.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t sim = -1;
    ASSERT_EQ(::posix_spawn(&sim, SUDLINO_SIM, &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);

    // 20 kW into 5 l from 55 °C; the board's start button at second 3.
    Emulator emu({"--udp", "127.0.0.1:" + std::to_string(ein), "--hoere", std::to_string(aus), "--kessel",
                  "start=55,leistung=20000,liter=5,verzoegerung=0", "--befehl", "3:s", "--dauer", "28"},
                 ordner.pfad / "emulator.txt");
    ASSERT_TRUE(emu.laeuft());
    int status = 0;
    ASSERT_TRUE(test::warteBis([&] { return ::waitpid(sim, &status, WNOHANG) == sim; }, 60000));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << test::leseRoh(ordner.pfad / "fehler.txt");

    // The board's reading in the trace, its start button starting the brew, the heater on.
    std::istringstream zeilen(test::leseRoh(spur));
    double hoechste = 0;
    bool laeuft = false, heizt = false;
    for (std::string z; std::getline(zeilen, z);) {
        if (z.find("\"Zustand\":\"Laeuft\"") != std::string::npos) laeuft = true;
        if (z.find("\"Aktor\":{\"Heizung\":1") != std::string::npos) heizt = true;
        const auto p = z.find("\"Isttemperatur\":");
        if (p == std::string::npos) continue;
        const auto komma = z.find(',', p);
        hoechste = std::max(hoechste, alsZahl(z.substr(p + 16, komma - p - 16)).value_or(0.0));
    }
    EXPECT_TRUE(laeuft);
    EXPECT_TRUE(heizt);
    EXPECT_GT(hoechste, 60.0);
    const std::string ausgabe = test::leseRoh(ordner.pfad / "emulator.txt");
    EXPECT_TRUE(zeileMit(ausgabe, {"Heizung EIN, ", "| Laeuft |"})) << ausgabe;
}
