#pragma once
// The page "Rezept Import" in TabSheetKBH: source, database or file, filter, recipe, mash plan, the
// stirrer options and the six plan buttons. It shows the page's data of the logic and
// follows their changes; buttons, check boxes and fields are registered with the window
// (registry state, clicks, leaving a field), the filter and the scroll bar go to the
// logic by position.
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;

namespace sudlino {

class Aufbau;
class KbhSeite;
class Sudlino;

class SeiteKbh : public QWidget {
public:
    SeiteKbh(Aufbau& a, QWidget* seite, Sudlino& logik);
    ~SeiteKbh() override;

private:
    void baueAuswahl(Aufbau& a);
    void baueOptionen(Aufbau& a);
    void baueKnoepfe(Aufbau& a);
    void folgen();

    Sudlino& logik_;
    KbhSeite& seite_;
    QComboBox* quelle_ = nullptr;
    QLineEdit* datenbank_ = nullptr;
    QComboBox* filter_ = nullptr;
    QLineEdit* datensatz_ = nullptr;
    QScrollBar* rollbalken_ = nullptr;
    QLineEdit* id_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* plan_ = nullptr;
    QCheckBox* ruehrwerkMaischen_ = nullptr;
    QCheckBox* ruehrwerkKochen_ = nullptr;
    QLineEdit* ein_ = nullptr;
    QLineEdit* aus_ = nullptr;
    uint64_t verbindung_ = 0;
};

}  // namespace sudlino
