#pragma once
// Builds the window's controls with absolute places and records each one of the
// catalogue in the control table, objectName = its name; without a control it is a
// design-only label.
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "qt/bindung.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace sudlino {

class Digitalanzeige;
class AufAb;

class Aufbau {
public:
    explicit Aufbau(Steuertafel& tafel) : tafel_(tafel) {}

    QFrame* panel(QWidget* eltern, std::optional<Steuer> name, QRect r);
    QLabel* label(QWidget* eltern, std::optional<Steuer> name, QRect r, const QString& text,
                  Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* bild(QWidget* eltern, std::optional<Steuer> name, QRect r);
    QPushButton* knopf(QWidget* eltern, std::optional<Steuer> name, QRect r, const QString& text = {});
    QCheckBox* kaestchen(QWidget* eltern, std::optional<Steuer> name, QRect r, const QString& text = {});
    QLineEdit* feld(QWidget* eltern, std::optional<Steuer> name, QRect r, bool nurZiffern = false);
    QComboBox* auswahl(QWidget* eltern, std::optional<Steuer> name, QRect r, const QStringList& eintraege);
    QProgressBar* balken(QWidget* eltern, std::optional<Steuer> name, QRect r);
    QSlider* schieber(QWidget* eltern, std::optional<Steuer> name, QRect r);
    Digitalanzeige* digital(QWidget* eltern, std::optional<Steuer> name, QRect r, QColor farbe, int pixelgroesse,
                            int randLinks);
    AufAb* aufAb(QWidget* eltern, std::optional<Steuer> name, QRect r, int minimum, int maximum);

    void eintragen(std::optional<Steuer> name, QWidget* w, Art art, QTabWidget* reiter = nullptr);
    // The controls this builder registered, in order.
    const std::vector<Steuer>& eingetragen() const { return eingetragen_; }

private:
    template <class W, class... A>
    W* anlegen(QWidget* eltern, std::optional<Steuer> name, QRect r, Art art, A&&... a);

    Steuertafel& tafel_;
    std::vector<Steuer> eingetragen_;
};

// The page "Brauprozess" with all its panels.
void baueSeiteBrauprozess(Aufbau& a, QWidget* seite);
// The controls beside the pages: thermometer, temperature displays, port and status.
void baueRandbereich(Aufbau& a, QWidget* fenster);

}  // namespace sudlino
