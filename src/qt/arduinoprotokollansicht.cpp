#include "qt/arduinoprotokollansicht.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace sudlino {

Arduinoprotokollansicht::Arduinoprotokollansicht(QPlainTextEdit& memo, const Arduinoprotokoll& protokoll)
    : memo_(memo), protokoll_(protokoll) {
    memo_.setReadOnly(true);
    memo_.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_.setMaximumBlockCount(static_cast<int>(Arduinoprotokoll::Hoechstzeilen));
    memo_.clear();
    abgleichen();
}

void Arduinoprotokollansicht::abgleichen() {
    const uint64_t gesamt = protokoll_.gesamt();
    if (gesamt == gezeigt_) return;
    const uint64_t erste = gesamt - protokoll_.zeilen().size();
    // One append for all new lines: they become one block each.
    QStringList neu;
    for (uint64_t nr = std::max(gezeigt_, erste); nr < gesamt; ++nr) neu << QString::fromStdString(*protokoll_.zeile(nr));
    gezeigt_ = gesamt;
    // Follow the newest line unless the brewer has scrolled back to read.
    QScrollBar* leiste = memo_.verticalScrollBar();
    const bool amEnde = leiste->value() == leiste->maximum();
    const int stand = leiste->value();
    memo_.appendPlainText(neu.join(QLatin1Char('\n')));
    leiste->setValue(amEnde ? leiste->maximum() : stand);
}

}  // namespace sudlino
