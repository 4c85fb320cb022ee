#pragma once
// The parts the remote-access modules work on, on a loop at the wall clock's pace (their
// threads hand over to it), in a temporary installation, at a fixed local time.
#include "base/anzeige.h"
#include "base/installation.h"
#include "base/steuerbefehle.h"
#include "base/uhr.h"
#include "base/warnanzeige.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "gemeinsam/echtzeitschleife.h"
#include "gemeinsam/tempordner.h"

namespace sudlino::test {

class FesteUhr : public Uhr {
public:
    uint32_t tick() const override { return 0; }
    DatumZeit jetzt() const override { return {2026, 3, 7, 9, 15, 30, 0}; }
};

struct Fernbasis {
    Echtzeitschleife schleife;
    FesteUhr uhr;
    Tempordner ordner{"sudlino-fern"};
    Installation inst{ordner.pfad};
    Einstellungen einst;
    Brauprozess bp;
    Anzeige anzeige;
    Steuerbefehle befehle;
    Warnanzeige warnungen{anzeige};
};

}  // namespace sudlino::test
