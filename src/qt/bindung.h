#pragma once
// How a control's state from the registry reaches its widget: visibility, enabled
// state, caption, picture, colours, position and hint, by the kind of widget.
#include <QColor>
#include <QPalette>
#include <QString>
#include <string>
#include <array>

#include "base/anzeige.h"
#include "base/installation.h"

class QWidget;
class QTabWidget;

namespace sudlino {

enum class Art {
    Panel,
    Beschriftung,   // QLabel with text
    Bild,           // QLabel with a stretched picture
    Digital,        // Digitalanzeige
    Knopf,          // QPushButton (caption and glyph)
    Kaestchen,      // QCheckBox
    Feld,           // QLineEdit
    Auswahl,        // QComboBox
    Balken,         // QProgressBar (gauge)
    Schieber,       // QSlider
    AufAb,          // up-down arrows
    Seite,          // page of a QTabWidget
    Memo,           // read-only QPlainTextEdit
    Rollbalken,     // QScrollBar
};

struct Steuerelement {
    QWidget* widget = nullptr;
    Art art = Art::Panel;
    QTabWidget* reiter = nullptr;  // for pages
    bool gebunden = false;         // text comes from a model field, not from the registry
    QString hinweis;
    // What the registry last gave; an entry that never had a text leaves the design text.
    std::string text;
    std::string bild;
    Farbe farbe, balkenfarbe;
};

// The widget of each control of the catalogue that the window has built.
class Steuertafel {
public:
    Steuerelement* finde(Steuer s) { return e_[index(s)].widget ? &e_[index(s)] : nullptr; }
    const Steuerelement* finde(Steuer s) const { return e_[index(s)].widget ? &e_[index(s)] : nullptr; }
    void eintragen(Steuer s, const Steuerelement& e) { e_[index(s)] = e; }
    template <class F>
    void fuerAlle(F&& f) {
        for (size_t i = 0; i < Steueranzahl; ++i)
            if (e_[i].widget) f(static_cast<Steuer>(i), e_[i]);
    }

private:
    std::array<Steuerelement, Steueranzahl> e_{};
};

// Brings the widget of s into the registry's state z; picture paths are resolved in inst.
void zustandAnwenden(Steuerelement& s, const Steuerzustand& z, const Installation& inst);

// The colour a registry colour stands for; invalid for Farbe::Art::Keine.
QColor farbeAufloesen(const Farbe& f, const QPalette& palette);

// How long a hint stays visible: 50 ms per character.
int hinweisDauer(const QString& hinweis);

}  // namespace sudlino
