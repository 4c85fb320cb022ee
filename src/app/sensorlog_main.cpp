// sensorlog: the HID temperature logger, in its window or, with --ohne-fenster, headless
// with the device output on stderr.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/befehlszeile.h"
#include "base/installation.h"
#include "base/zahltext.h"
#include "persist/installationsort.h"
#include "qt/qtschleife.h"
#include "qt/qtuebersetzung.h"
#include "qt/qtuhr.h"
#include "qt/sensorlog/sensorlogfenster.h"
#include "sensorlog/einzelinstanz.h"
#include "sensorlog/hidapigeraete.h"
#include "sensorlog/sensorlog.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Aufruf =
    "Aufruf: sensorlog [--verzeichnis ORDNER] [--ohne-fenster] [--skala FAKTOR]\n"
    "Liest den USB-HID-Temperatursensor \"AVR Temp Sensor\" und hängt alle 5 Sekunden den Wert\n"
    "des gewählten Sensors an die Temperatur-Log-Datei an, die Sudlino liest.\n"
    "Settings.txt und die vorgegebene Log-Datei log.txt liegen im Ordner Temperatur von\n"
    "Sudlinos Installationsordner.\n"
    "  --verzeichnis ORDNER   Sudlinos Installationsordner (sonst wie bei sudlino: der eigene\n"
    "                         Ordner, wenn er Setup enthält, sonst ~/.local/share/sudlino)\n"
    "  --ohne-fenster         ohne Fenster, für einen Rechner ohne Bildschirm: dieselbe Arbeit,\n"
    "                         die Geräteausgabe auf stderr; Ende mit Strg+C oder SIGTERM\n"
    "  --skala FAKTOR         Größe des Fensters, 0.6 ... 1.6 (Vorgabe 1.0)\n"
    "  --version              Version\n"
    "  --help                 diese Hilfe\n";

// The command line once checked. An empty `verzeichnis` means none was named, which
// sensorlogordner() treats differently from a named folder that is refused.
struct Optionen {
    std::optional<fs::path> verzeichnis;
    bool ohneFenster = false;
    double skala = 1.0;
};

// pruefeAufruf() accepts options by this table and leseOptionen() then compares the same names. An
// option added only here would be accepted and then silently ignored.
constexpr sudlino::Optionsform Optionsformen[] = {
    {"--verzeichnis", true}, {"--ohne-fenster", false}, {"--skala", true}};

// Nothing, with a message on stderr, when the command line is not understood.
std::optional<Optionen> leseOptionen(const std::vector<sudlino::Argument>& argumente) {
    Optionen o;
    for (const auto& a : argumente) {
        if (a.name == "--ohne-fenster") {
            o.ohneFenster = true;
        } else if (a.name == "--verzeichnis") {
            // Given twice, the later folder replaces the earlier one.
            o.verzeichnis = fs::path(a.wert);
        } else if (a.name == "--skala") {
            const auto s = sudlino::alsZahl(a.wert);
            // The empty result for text that is no number is tested before it is dereferenced.
            // Both limits are allowed: 0.6 and 1.6 pass, 1.7 ends the start.
            if (!s || *s < 0.6 || *s > 1.6) {
                std::cerr << "sensorlog: --skala erwartet eine Zahl von 0.6 bis 1.6\n";
                return std::nullopt;
            }
            o.skala = *s;
        }
    }
    return o;
}

// The folder "Temperatur" of Sudlino's installation, found as Sudlino finds it; an
// installed Sensorlog's first start makes the user's own installation, like Sudlino's.
// Nothing when the folder named is refused.
std::optional<fs::path> sensorlogordner(const std::optional<fs::path>& verzeichnis) {
    const fs::path programm = sudlino::programmordner();
    std::string fehler;
    const auto ort = sudlino::ermittleInstallationsort(verzeichnis, programm, sudlino::installierteDaten(programm), &fehler);
    if (!fehler.empty()) std::cerr << "sensorlog: " << fehler << "\n";
    // Only a folder the user named stops the start when it yields no installation. Without one the
    // search may fail, and the program's own folder serves as the installation below.
    if (!ort && verzeichnis) return std::nullopt;
    if (ort && ort->neuAngelegt) std::cerr << "sensorlog: " << sudlino::neueInstallationText(*ort) << "\n";
    // Sudlino finds "Temperatur" without regard to case; so does Sensorlog.
    return sudlino::Installation(ort ? ort->verzeichnis : programm).pfad("Temperatur");
}

// Ctrl+C and SIGTERM end the loop normally, so the device is closed and its reader joined.
int signalrohr[2] = {-1, -1};
// Runs in signal context, where only async-signal-safe calls such as write() are permitted. It
// therefore just puts a byte into the pipe and leaves the quitting to the notifier on the event
// loop.
void beiSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalrohr[1], &c, 1);
}

// Must run after the application object exists, since the notifier needs it as parent and is
// deleted with it.
void signaleAbfangen() {
    // Without a pipe no handler is installed, and the signals keep their default action, which
    // ends the process at once. O_NONBLOCK keeps a full pipe from blocking the handler, and
    // O_CLOEXEC keeps both ends out of programs started by exec.
    if (::pipe2(signalrohr, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = beiSignal;
    ::sigemptyset(&sa.sa_mask);
    // The pipe exists before the handlers do, so a signal arriving before the loop runs is not
    // lost: its byte waits there until the notifier is polled.
    for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &sa, nullptr);
    auto* melder = new QSocketNotifier(signalrohr[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
}

}  // namespace

// Sets up in a fixed order: arguments, folder, single-instance lock, Qt application, then logger
// and window. Each early return comes before the Qt application is created, so help, a bad option
// or a second start needs no display.
int main(int argc, char** argv) {
    const sudlino::Programmaufruf aufruf{"sensorlog", SUDLINO_VERSION, Aufruf, Optionsformen};
    std::vector<sudlino::Argument> argumente;
    if (const auto ende = sudlino::pruefeAufruf(aufruf, std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                                std::cerr, &argumente))
        return *ende;
    // The form of the options is already checked here; what remains is whether their values make
    // sense.
    const auto optionen = leseOptionen(argumente);
    if (!optionen) return sudlino::Aufruffehlercode;

    const auto gefunden = sensorlogordner(optionen->verzeichnis);
    if (!gefunden) return 1;
    const fs::path ordner = *gefunden;

    // A second Sensorlog ends at once; the first goes on writing alone.
    const sudlino::Einzelinstanz sperre(sudlino::sperrdateiPfad());
    // A second start is no failure, hence exit code 0. `sperre` stays in scope until main returns,
    // so it outlives the logger and the window.
    if (sperre.stand() == sudlino::Einzelinstanz::Stand::Besetzt) {
        std::cerr << "sensorlog: läuft bereits\n";
        return 0;
    }
    if (sperre.stand() == sudlino::Einzelinstanz::Stand::Fehler)
        std::cerr << "sensorlog: keine Sperrdatei, ein zweiter Start wird nicht erkannt: " << sperre.fehler() << "\n";

    // QApplication needs a display, QCoreApplication does not, which is what lets --ohne-fenster
    // run on a machine without a screen.
    std::unique_ptr<QCoreApplication> app;
    if (optionen->ohneFenster)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    signaleAbfangen();
    sudlino::deutscheQtTexte();

    // The order of these locals matters: they are destroyed in reverse, so the window goes before
    // the logger it shows, the logger before the devices, and the devices before the loop they
    // were given.
    sudlino::QtSchleife schleife;
    sudlino::QtUhr uhr;
    sudlino::HidapiGeraete geraete(schleife);
    sudlino::Sensorlog logik(schleife, uhr, geraete, ordner);
    std::unique_ptr<sudlino::Sensorlogfenster> fenster;
    if (optionen->ohneFenster) {
        logik.beiAusgabe([](const std::string& z) { std::cerr << z << "\n"; });
    } else {
        // The menu entry's icon, also for a Sensorlog run from the build tree.
        QGuiApplication::setDesktopFileName(QStringLiteral("sensorlog"));
        // `ordner` is the folder "Temperatur", so its parent is the installation. The picture
        // found there is only the fallback when the icon theme has no "sensorlog".
        const fs::path symbol = sudlino::Installation(ordner.parent_path()).pfad("Graphics\\sensorlog.png");
        QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("sensorlog"), QIcon(QString::fromStdString(symbol.string()))));
        fenster = std::make_unique<sudlino::Sensorlogfenster>(logik, optionen->skala);
        // Brings the window up to date with the logger after an event of the loop. The lambda
        // refers to the local `fenster`, so it must not be called once that is gone.
        schleife.nachEreignis = [&fenster] { fenster->abgleichen(); };
    }
    // Started only after the output callback or the window is in place, so that what startup
    // reports has somewhere to go.
    logik.hochfahren();
    if (fenster) {
        // A first update by hand, so the window already shows the state after startup when it
        // appears.
        fenster->abgleichen();
        fenster->show();
    } else {
        std::cerr << "Temperatur-Log-Datei: " << logik.protokolldatei() << "\n";
    }
    const int ergebnis = app->exec();
    // Detaches the hook while the window still exists: `fenster` is destroyed before `schleife`,
    // and a later call would reach a dead window.
    schleife.nachEreignis = nullptr;
    return ergebnis;
}
