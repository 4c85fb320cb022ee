#include "qt/programm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "persist/installationsort.h"
#include "qt/absicherung.h"
#include "qt/fensterschliesser.h"
#include "qt/hauptfenster.h"
#include "qt/qtalarmton.h"
#include "qt/qtbrauerrufdialog.h"
#include "qt/qtdateidialoge.h"
#include "qt/qtdialoge.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "qt/signalwaechter.h"
#include "sim/spur.h"
#include "ui/sudlino.h"

namespace sudlino {

namespace {

constexpr const char* Aufruf =
    "Aufruf: sudlino [--verzeichnis ORDNER] [--versionsserver URL]\n"
    "  --verzeichnis ORDNER     Installationsordner (Setup, Graphics, Rezepte ...)\n"
    "  --versionsserver URL     Server der Versionsprüfung\n"
    "  --help                   diese Hilfe\n";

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
    std::string fehler;
    if (const auto ort = ermittleInstallationsort(genannt, programm, installierteDaten(programm), &fehler))
        return ort->verzeichnis;
    if (!fehler.empty()) std::cerr << "sudlino: " << fehler << "\n";
    return genannt.value_or(programm);
}

}  // namespace

int sudlinoProgramm(int argc, char** argv, const std::function<void(Sudlino&, Hauptfenster&)>& nachDemStart) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << Aufruf;
            return 0;
        }
    }
    // The window has fixed pixel places; the user's own scale factor applies to dialogs only.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    Abgesichert<QApplication> app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("sudlino"));
    const QStringList argumente = QCoreApplication::arguments();

    QtSchleife schleife;
    QtUhr uhr;
    QtDialoge dialoge;
    Sudlino logik(schleife, uhr, dialoge, installationsverzeichnis(argumente), Geraete::Echt);
    // However the program ends, the outputs go off first.
    app.fatal = [&logik](const std::string& fehler) {
        std::cerr << "sudlino: " << fehler << " – alle Ausgänge werden ausgeschaltet, das Programm endet\n";
        try {
            logik.abschalten();
        } catch (const std::exception& x) {
            std::cerr << "sudlino: beim Ausschalten: " << x.what() << "\n";
        }
        QMessageBox::critical(nullptr, QStringLiteral("Sudlino"),
                              QStringLiteral("Schwerer Fehler: %1\n\nAlle Ausgänge wurden ausgeschaltet; das Programm endet.")
                                  .arg(QString::fromStdString(fehler)));
    };
    int signalende = 0;
    Signalwaechter waechter([&logik, &signalende](int signal) {
        logik.abschalten();
        signalende = 128 + signal;
        QCoreApplication::exit(signalende);
    });
    if (const auto server = option(argumente, QStringLiteral("--versionsserver")))
        logik.programmhaken().versionsserver = server->toStdString();
    logik.programmhaken().fensterSchliessen = schliesseFensterMitTitel;
    logik.programmhaken().seiteOeffnen = [](const std::string& url) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    };

    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("sudlino"), QIcon(QString::fromStdString(logik.installation().pfad("Graphics\\sudlino.png").string()))));
    QtAlarmton alarmton(logik.installation().pfad("Sound\\alarm.wav").string());
    logik.setzeAlarmton([&alarmton](bool an) { alarmton.schalten(an); });

    Hauptfenster fenster(logik);
    dialoge.setzeEltern(&fenster);
    QtDateidialoge dateidialoge(&fenster);
    logik.setzeDateidialoge(dateidialoge);
    QtBrauerrufdialoge brauerrufdialoge(&fenster);
    logik.setzeBrauerrufdialoge(brauerrufdialoge);
    schleife.nachEreignis = [&fenster] { fenster.abgleichen(); };

    try {
        logik.hochfahren();
    } catch (const std::exception& x) {
        app.fatal(x.what());
        return 1;
    }
    // A signal during a question of the start-up has ended the program already.
    if (logik.startAbgebrochen() || signalende != 0) {
        schleife.nachEreignis = nullptr;
        logik.setzeAlarmton([](bool) {});
        if (signalende == 0 && logik.laeuftBereits()) return 1;
        return signalende;
    }
    // The phone page shows the dry run's state line, its seconds counted from here.
    const uint32_t gestartet = uhr.tick();
    logik.fernzugriff().zustand = [&logik, &uhr, gestartet] {
        return spurzeile(static_cast<int64_t>((uhr.tick() - gestartet) / 1000), logik);
    };
    logik.fernzugriff().freigeben();
    fenster.abgleichen();
    fenster.show();
    if (nachDemStart) nachDemStart(logik, fenster);
    const int ergebnis = app.exec();
    schleife.nachEreignis = nullptr;
    logik.setzeAlarmton([](bool) {});
    return ergebnis;
}

}  // namespace sudlino
