// The program itself, with one click after its start: the heater on by hand (Button9).
// The file named by SUDLINO_BEREIT says when that has happened, for the tests that end
// the program from outside; with SUDLINO_FEHLER_NACH_MS a handler throws that much later.
#include <QAbstractButton>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "qt/hauptfenster.h"
#include "qt/programm.h"

int main(int argc, char** argv) {
    return sudlino::sudlinoProgramm(argc, argv, [](sudlino::Sudlino&, sudlino::Hauptfenster& fenster) {
        if (auto* heizung = qobject_cast<QAbstractButton*>(fenster.steuerelement(sudlino::Steuer::Button9)))
            heizung->click();
        if (const char* bereit = std::getenv("SUDLINO_BEREIT")) std::ofstream(bereit) << "bereit\n";
        if (const char* ms = std::getenv("SUDLINO_FEHLER_NACH_MS"))
            QTimer::singleShot(std::atoi(ms), [] { throw std::runtime_error("Testfehler im Handler"); });
    });
}
