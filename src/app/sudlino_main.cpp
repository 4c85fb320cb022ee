// sudlino: the real window on the real loop and clock.
#include <QApplication>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>
#include <filesystem>
#include <iostream>
#include <optional>

#include "persist/installationsort.h"
#include "qt/fensterschliesser.h"
#include "qt/hauptfenster.h"
#include "qt/qtalarmton.h"
#include "qt/qtbrauerrufdialog.h"
#include "qt/qtdateidialoge.h"
#include "qt/qtdialoge.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "ui/sudlino.h"

namespace {

constexpr const char* Aufruf =
    "Aufruf: sudlino [--verzeichnis ORDNER] [--versionsserver URL]\n"
    "  --verzeichnis ORDNER     Installationsordner (Setup, Graphics, Rezepte ...)\n"
    "  --versionsserver URL     Server der Versionsprüfung\n"
    "  --help                   diese Hilfe\n";

// The value is the argument right after the first occurrence of the name. A name standing last has
// no value and counts as not given.
std::optional<QString> option(const QStringList& argumente, const QString& name) {
    const auto i = argumente.indexOf(name);
    if (i >= 0 && i + 1 < argumente.size()) return argumente.at(i + 1);
    return std::nullopt;
}

// `--verzeichnis DIR`, else the program's own folder when it holds the installation
// (so it is in the build tree), else the user's own copy of the installed data.
std::filesystem::path installationsverzeichnis(const QStringList& argumente) {
    std::optional<std::filesystem::path> genannt;
    if (const auto v = option(argumente, QStringLiteral("--verzeichnis"))) genannt = v->toStdString();
    const std::filesystem::path programm = QCoreApplication::applicationDirPath().toStdString();
    // The install rules put the data into <prefix>/share/sudlino beside <prefix>/bin.
    std::error_code ec;
    const std::filesystem::path installiert = programm / ".." / "share" / "sudlino";
    // With the error code a missing folder gives false instead of an exception, and the program's
    // own folder takes its place. The canonical form removes the ".." from the path.
    const std::filesystem::path daten =
        std::filesystem::is_directory(installiert, ec) ? std::filesystem::weakly_canonical(installiert, ec) : programm;
    std::string fehler;
    if (const auto ort = sudlino::ermittleInstallationsort(genannt, programm, daten, &fehler)) return ort->verzeichnis;
    // A failure is reported but does not end the start: the named folder is used as given, or the
    // program's folder when none was named.
    if (!fehler.empty()) std::cerr << "sudlino: " << fehler << "\n";
    return genannt.value_or(programm);
}

}  // namespace

int main(int argc, char** argv) {
    // Help is answered before QApplication exists, so it also works where no display can be
    // opened.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << Aufruf;
            return 0;
        }
    }
    // The window has fixed pixel places; the user's own scale factor applies to dialogs only.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The constructor reads the scaling variable, so it must be set by now. It also takes Qt's own
    // options out of argv, which is why the arguments are read afterwards.
    QApplication app(argc, argv);
    const QStringList argumente = QCoreApplication::arguments();

    sudlino::QtSchleife schleife;
    sudlino::QtUhr uhr;
    sudlino::QtDialoge dialoge;
    // The loop, clock and dialogs are declared first because locals are destroyed in reverse
    // order, so they outlive the logic that was given them.
    sudlino::Sudlino logik(schleife, uhr, dialoge, installationsverzeichnis(argumente));
    if (const auto server = option(argumente, QStringLiteral("--versionsserver")))
        logik.programmhaken().versionsserver = server->toStdString();
    logik.programmhaken().fensterSchliessen = sudlino::schliesseFensterMitTitel;
    logik.programmhaken().seiteOeffnen = [](const std::string& url) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    };

    sudlino::QtAlarmton alarmton(logik.installation().pfad("Sound\\alarm.wav").string());
    // The lambda refers to alarmton, which is destroyed before logik, so both ways out after this
    // point replace it first.
    logik.setzeAlarmton([&alarmton](bool an) { alarmton.schalten(an); });

    sudlino::Hauptfenster fenster(logik);
    // The dialogs had to exist before the logic, and the window needs the logic, so their parent
    // can be set no earlier.
    dialoge.setzeEltern(&fenster);
    sudlino::QtDateidialoge dateidialoge(&fenster);
    logik.setzeDateidialoge(dateidialoge);
    sudlino::QtBrauerrufdialoge brauerrufdialoge(&fenster);
    logik.setzeBrauerrufdialoge(brauerrufdialoge);
    schleife.nachEreignis = [&fenster] { fenster.abgleichen(); };

    logik.hochfahren();
    if (logik.startAbgebrochen()) {
        schleife.nachEreignis = nullptr;
        logik.setzeAlarmton([](bool) {});
        // An aborted start returns before the window is shown and the event loop entered. The exit
        // code is 1 if the program is already running, otherwise 0.
        return logik.laeuftBereits() ? 1 : 0;
    }
    fenster.abgleichen();
    fenster.show();
    const int ergebnis = app.exec();
    // The callback refers to fenster, which is destroyed before schleife, so it is cleared while
    // the window still exists.
    schleife.nachEreignis = nullptr;
    logik.setzeAlarmton([](bool) {});
    return ergebnis;
}
