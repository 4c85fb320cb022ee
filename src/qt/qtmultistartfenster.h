#pragma once
// The window "Multistart" over the queue's model: five read-only fields with
// "Hinzufügen" and "Löschen" each, OK and Abort. The main window stays usable.
#include <QDialog>
#include <array>

class QLineEdit;

namespace sudlino {

class Multistartfenster;
class Meldungen;

class QtMultistartfenster : public QDialog {
public:
    static constexpr int Breite = 582, Hoehe = 265;

    // A child of the main window: it stays above it and goes with it.
    QtMultistartfenster(Multistartfenster& logik, const Meldungen& meldungen, QWidget* hauptfenster);
    ~QtMultistartfenster() override;

    // The fields follow the queue (Start takes entries while the window may be open).
    void folgen();
    void reject() override;  // Escape and the close box: Abort

private:
    Multistartfenster& logik_;
    const Meldungen& meldungen_;
    uint64_t verbindung_ = 0;
    double skala_ = 1.0;
    bool gezeigt_ = false;
    uint64_t oeffnungen_ = 0;
    std::array<QLineEdit*, 5> felder_{};
};

}  // namespace sudlino
