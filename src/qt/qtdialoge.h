#pragma once
// The message dialogs as real modal QMessageBoxes: placed, scaled and captioned as the
// logic computed it. Timers go on firing during exec().
#include <memory>

#include "base/dialoge.h"

class QMessageBox;
class QWidget;

namespace sudlino {

class QtDialoge : public Dialoge {
public:
    explicit QtDialoge(QWidget* eltern = nullptr) : eltern_(eltern) {}
    void setzeEltern(QWidget* eltern) { eltern_ = eltern; }

    // Shows m modally; 1 OK, 3 Abort, 2 close box; Escape gives m.escape().
    int zeige(const Meldung& m) override;

private:
    QWidget* eltern_;
};

}  // namespace sudlino
