// The program itself brewing, for the tests that kill it and start it again: with
// SUDLINO_REZEPT it loads that recipe and presses Start once its window shows; with
// SUDLINO_FORTSETZEN "ja" or "nein" it answers the offer to go on with an interrupted brew
// by that button of the real dialog, SUDLINO_ANTWORT_NACH_MS (default 0) after it showed.
// The file named by SUDLINO_BEREIT says the window shows.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <string>

#include "qt/hauptfenster.h"
#include "qt/programm.h"
#include "ui/sudlino.h"

namespace {
// Runs as the application is made, before the start-up asks: the question is modal, and
// the timer fires in its loop.
void antworten() {
    const char* wahl = std::getenv("SUDLINO_FORTSETZEN");
    if (!wahl) return;
    auto* t = new QTimer(QCoreApplication::instance());
    t->setInterval(100);
    const QString knopf = std::string(wahl) == "ja" ? QStringLiteral("Ja") : QStringLiteral("Nein");
    const char* nach = std::getenv("SUDLINO_ANTWORT_NACH_MS");
    const int warten = nach ? std::atoi(nach) : 0;
    QObject::connect(t, &QTimer::timeout, [t, knopf, warten] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->text().contains(QStringLiteral("Fortsetzen?"))) return;
        t->stop();
        QTimer::singleShot(warten, box, [box, knopf] {
            for (auto* b : box->buttons())
                if (b->text() == knopf) b->click();
        });
    });
    t->start();
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(antworten)

int main(int argc, char** argv) {
    return sudlino::sudlinoProgramm(argc, argv, [](sudlino::Sudlino& logik, sudlino::Hauptfenster& fenster) {
        if (const char* rezept = std::getenv("SUDLINO_REZEPT")) {
            logik.trockenlauf().rezeptUebernehmen(rezept);
            if (auto* start = qobject_cast<QAbstractButton*>(fenster.steuerelement(sudlino::Steuer::BitBtn1)))
                start->click();
        }
        if (const char* bereit = std::getenv("SUDLINO_BEREIT")) std::ofstream(bereit) << "bereit\n";
    });
}
