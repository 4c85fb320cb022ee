// sudlino: the real window on the real loop and clock.
#include <QApplication>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "persist/installationsort.h"
#include "qt/hauptfenster.h"
#include "qt/qtdateidialoge.h"
#include "qt/qtdialoge.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "ui/sudlino.h"

namespace {

// `--verzeichnis DIR`, else the program's own folder when it holds the installation
// (so it is in the build tree), else the user's own copy of it.
std::filesystem::path installationsverzeichnis(const QStringList& argumente) {
    std::optional<std::filesystem::path> genannt;
    const auto i = argumente.indexOf(QStringLiteral("--verzeichnis"));
    if (i >= 0 && i + 1 < argumente.size()) genannt = argumente.at(i + 1).toStdString();
    const std::filesystem::path programm = QCoreApplication::applicationDirPath().toStdString();
    if (const auto ort = sudlino::ermittleInstallationsort(genannt, programm, programm)) return ort->verzeichnis;
    return genannt.value_or(programm);
}

}  // namespace

int main(int argc, char** argv) {
    // The window has fixed pixel places; the user's own scale factor applies to dialogs only.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);

    sudlino::QtSchleife schleife;
    sudlino::QtUhr uhr;
    sudlino::QtDialoge dialoge;
    sudlino::Sudlino logik(schleife, uhr, dialoge, installationsverzeichnis(QCoreApplication::arguments()));

    sudlino::Hauptfenster fenster(logik);
    dialoge.setzeEltern(&fenster);
    sudlino::QtDateidialoge dateidialoge(&fenster);
    logik.setzeDateidialoge(dateidialoge);
    schleife.nachEreignis = [&fenster] { fenster.abgleichen(); };

    logik.hochfahren();
    if (logik.startAbgebrochen()) {
        schleife.nachEreignis = nullptr;
        return 0;
    }
    fenster.abgleichen();
    fenster.show();
    const int ergebnis = app.exec();
    schleife.nachEreignis = nullptr;
    return ergebnis;
}
