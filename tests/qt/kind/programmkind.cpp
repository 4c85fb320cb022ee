// The program itself, with one click after its start: the heater on by hand (Button9).
// It lies beside the other programs, so it finds the guardian there as they do.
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
        // SUDLINO_ALLE_EIN: stirrer, third output and alarm on by hand as well.
        if (std::getenv("SUDLINO_ALLE_EIN"))
            for (const auto s : {sudlino::Steuer::Button8, sudlino::Steuer::Button10, sudlino::Steuer::Button11})
                if (auto* knopf = qobject_cast<QAbstractButton*>(fenster.steuerelement(s))) knopf->click();
        if (const char* bereit = std::getenv("SUDLINO_BEREIT")) std::ofstream(bereit) << "bereit\n";
        if (const char* ms = std::getenv("SUDLINO_FEHLER_NACH_MS"))
            QTimer::singleShot(std::atoi(ms), [] { throw std::runtime_error("Testfehler im Handler"); });
    });
}
