#pragma once
// The dialog "Funktionsbezeichnungen": ten fields for the names of the add-on
// functions. It exists from program start and follows the logic's dialog state;
// the main window stays usable for the timers while it is shown.
#include <QDialog>
#include <array>

class QLineEdit;

namespace sudlino {

class Einstellungsseiten;
class Sudlino;

class QtFunktionsdialog : public QDialog {
public:
    // `hauptfenster` receives the new names in its function lists after OK.
    QtFunktionsdialog(Sudlino& logik, QWidget* hauptfenster = nullptr);
    ~QtFunktionsdialog() override;

    QLineEdit* feld(int k) const { return felder_[static_cast<size_t>(k - 1)]; }  // k = 1 … 10

    // Escape: the same as Abort (QDialog would only hide it and leave the main window disabled).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void folgen();
    void ok();
    Einstellungsseiten& seiten();

    Sudlino& logik_;
    QWidget* hauptfenster_;
    std::array<QLineEdit*, 10> felder_{};
};

}  // namespace sudlino
