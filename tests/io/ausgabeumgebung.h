#pragma once
// The control loops with the output dispatcher and manual control behind them.
#include "base/steuerbefehle.h"
#include "core/regelumgebung.h"
#include "io/outputs/handsteuerung.h"
#include "io/outputs/relaisausgabe.h"

namespace sudlino::test {

struct Ausgabeumgebung : Regelumgebung {
    RelaisAusgabe ausgabe{schleife, aktoren, einst};
    Steuerbefehle befehle;
    Handsteuerung hand{aktoren, regelung, bp, befehle};

    Ausgabeumgebung() { weiter = [this] { ausgabe.ausgeben(); }; }
};

}  // namespace sudlino::test
