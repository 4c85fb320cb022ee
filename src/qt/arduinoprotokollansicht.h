#pragma once
// Memo1 on the page "Arduino": the Arduinoprotokoll in a read-only plain-text view.
// Only the lines it has not shown yet are appended, and it holds no more lines than
// the protocol keeps, so a run of days neither slows the window nor fills its memory.
#include <cstdint>

#include "io/arduino/arduinoprotokoll.h"

class QPlainTextEdit;

namespace sudlino {

class Arduinoprotokollansicht {
public:
    Arduinoprotokollansicht(QPlainTextEdit& memo, const Arduinoprotokoll& protokoll);

    // After each event of the loop: appends what came since.
    void abgleichen();

private:
    QPlainTextEdit& memo_;
    const Arduinoprotokoll& protokoll_;
    uint64_t gezeigt_ = 0;
};

}  // namespace sudlino
