#pragma once
// The brewer-call dialog as a real modal window: information icon, the text, four
// buttons at the positions and widths the logic computed, Arial 9, scaled and placed.
// Timers go on firing during exec().
#include <functional>

#include "base/brauerrufdialog.h"

class QWidget;

namespace sudlino {

class QtBrauerrufdialoge : public Brauerrufdialoge {
public:
    explicit QtBrauerrufdialoge(QWidget* eltern = nullptr) : eltern_(eltern) {}
    void setzeEltern(QWidget* eltern) { eltern_ = eltern; }

    // 6, 7, 1, 3 for the four buttons, 2 for the close box, Enter 1, Escape 7.
    int zeige(const Brauerrufanfrage& a) override;
    // The window being shown closes with this button's result.
    bool schliessen(int ergebnis) override;

private:
    QWidget* eltern_;
    std::function<void(int)> schliesser_;  // while a window is shown
};

}  // namespace sudlino
