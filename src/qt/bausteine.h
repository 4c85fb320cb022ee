#pragma once
// Small widgets the main window needs that Qt has not as such: the seven-segment
// temperature display and the bare up-down arrows.
#include <QString>
#include <QWidget>
#include <functional>

#include "base/dialoge.h"

class QAbstractButton;
class QPixmap;
class QToolButton;

namespace sudlino {

// Text in a seven-segment font, right-aligned on black; the font shrinks from its
// nominal size until the text fits (a left margin stays free for a small caption).
class Digitalanzeige : public QWidget {
public:
    Digitalanzeige(QWidget* eltern, QColor farbe, int pixelgroesse, int randLinks);

    void setzeText(const QString& text);
    const QString& text() const { return text_; }
    // The font actually used for the current text and size.
    const QFont& schrift() const { return schrift_; }

    // Nominal font size and left margin grow or shrink with the window's contents.
    void skalieren(double faktor);

    static const char* Familie;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void schriftAnpassen();

    QString text_;
    QColor farbe_;
    int pixelgroesse_;
    int randLinks_;
    QFont schrift_;
};

// Two arrow buttons that step a position within a range; every step is reported.
class AufAb : public QWidget {
public:
    AufAb(QWidget* eltern, int minimum, int maximum);

    int position() const { return position_; }
    void setzePosition(int p);  // clamps, reports nothing
    std::function<void(int)> geaendert;

    QToolButton* auf() const { return auf_; }
    QToolButton* ab() const { return ab_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void schritt(int d);

    int minimum_, maximum_, position_;
    QToolButton* auf_;
    QToolButton* ab_;
};

// Scales places and fonts of every control below `wurzel` by `faktor`, relative to
// their present values; pages of tab controls keep the place their control gives them,
// and the inner parts of composite widgets follow their owner.
void inhaltSkalieren(QWidget* wurzel, double faktor);
// The product of all factors `w` was scaled by so far.
double skalaVon(const QWidget* w);
// Shows a small window of the program at `platz`, its contents scaled from `bisher` to
// `skala` and its outer size the design size times `skala` (less the reference frame of
// 8 × 31); returns the scale it now has.
double fensterZeigen(QWidget* fenster, double bisher, double skala, QSize entwurf, Platzierung platz);
// An open window to the front, with the keyboard.
void nachVorn(QWidget* fenster);
// A window without a Qt parent (it must stay usable while the main window is disabled)
// that the window manager keeps above the main window all the same.
void ueberHauptfenster(QWidget* fenster, QWidget* hauptfenster);
// A button's picture at its design size times the button's scale, inside the button.
void knopfbildSetzen(QAbstractButton* k, const QPixmap& bild);
void knopfbildEntfernen(QAbstractButton* k);

}  // namespace sudlino
