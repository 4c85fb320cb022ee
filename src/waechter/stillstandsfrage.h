#pragma once
// After a freeze the guardian has switched every output off; the program, running again,
// switches nothing on by itself: the channels are held off, a running process pauses,
// and the brewer is asked, as at a brewer call, whether to go on. Also the guardian's
// report of the last run, shown once at the next start.
#include <optional>
#include <string>

#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "core/brauprozess.h"
#include "core/prozess.h"
#include "io/outputs/relaisausgabe.h"

namespace sudlino {

class Stillstandsfrage {
public:
    Stillstandsfrage(Schleife& schleife, RelaisAusgabe& ausgabe, Prozess& prozess, const Brauprozess& bp,
                     Meldungen& meldungen);

    // The guardian's word; may come in the middle of a send (the hold applies to it).
    void melden(int sekunden);
    // The program is ending: a question still open answers nothing.
    void programmEnde() { ende_ = true; }
    bool offen() const { return offen_; }

    static std::string text(int sekunden);

private:
    void fragen(int sekunden);

    Schleife& schleife_;
    RelaisAusgabe& ausgabe_;
    Prozess& prozess_;
    const Brauprozess& bp_;
    Meldungen& meldungen_;
    bool offen_ = false;
    bool ende_ = false;
};

// The text of the report of "Setup\Notabschaltung.txt", once: the file goes as it is read.
std::optional<std::string> NotabschaltungNehmen(const Installation& inst);

}  // namespace sudlino
