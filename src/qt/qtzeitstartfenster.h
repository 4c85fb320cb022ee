#pragma once
// The window "Timer-Steuerung" over the timed start's model: date and time pickers, the
// lead time, the three sensor boxes, OK and Abort. While it is open the main window is
// blocked (application-modal, without a nested event loop: the timers go on).
#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace sudlino {

class Zeitstart;
class Meldungen;

class QtZeitstartfenster : public QDialog {
public:
    static constexpr int Breite = 296, Hoehe = 246;

    // A child of the main window: it stays above it and goes with it.
    QtZeitstartfenster(Zeitstart& logik, const Meldungen& meldungen, QWidget* hauptfenster);
    ~QtZeitstartfenster() override;

    void reject() override;  // Escape and the close box: Abort

private:
    void folgen();
    void modellSetzen();

    Zeitstart& logik_;
    const Meldungen& meldungen_;
    uint64_t verbindung_ = 0;
    double skala_ = 1.0;  // the scale the contents have now
    QDateEdit* datum_;
    QTimeEdit* zeit_;
    QLineEdit* vorlauf_;
    std::array<QCheckBox*, 3> sensor_{};
    QLabel* aktiv_;
};

}  // namespace sudlino
