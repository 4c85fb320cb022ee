#pragma once
// The window "HIDControl" of Sensorlog over its toolkit-free logic. Places and fonts are
// laid out for scale 1.0 and multiplied by the scale given.
#include <QWidget>
#include <cstdint>

#include "sensorlog/sensorlog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sudlino {

class Sensorlogfenster : public QWidget {
public:
    static constexpr int Breite = 440, Hoehe = 420;

    explicit Sensorlogfenster(Sensorlog& logik, double skala = 1.0, QWidget* eltern = nullptr);
    ~Sensorlogfenster() override;

    // Brings the widgets into the logic's state (after every loop event and user event).
    void abgleichen();

private:
    QRect platz(int x, int y, int b, int h) const;
    void verbinden();

    Sensorlog& logik_;
    double skala_;
    QLineEdit* datei_ = nullptr;
    QComboBox* wahl_ = nullptr;
    QLineEdit* werte_[Sensoranzahl] = {};
    QPlainTextEdit* ausgabe_ = nullptr;
    QPushButton* knoepfe_[3] = {};
    uint64_t gezeigt_ = 0;  // lines of the device output already in the memo
};

}  // namespace sudlino
