/*
 * Carries one control's registry state into its widget, picking the Qt call by the control's Art.
 * zustandAnwenden is the way in: it sets visibility and enabled state, passes text, picture,
 * colours and value to one helper each, and stores the hint for later display. The text, picture
 * and colour helpers compare the new state with what the Steuerelement remembers and return early
 * when nothing changed. The static casts rely on art matching the widget's real class, so both
 * must be registered together correctly.
 */
#include "qt/bindung.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>

#include "qt/bausteine.h"

namespace sudlino {

namespace {

QString qtext(const std::string& s) { return QString::fromStdString(s); }

void textAnwenden(Steuerelement& s, const std::string& text) {
    // Entries that only set other properties carry an empty text; that must not wipe captions.
    if (text == s.text) return;
    // Remembered even for kinds that show no text and for bound fields, whose visible text comes
    // from the model instead.
    s.text = text;
    const QString t = qtext(text);
    switch (s.art) {
        case Art::Beschriftung: static_cast<QLabel*>(s.widget)->setText(t); break;
        case Art::Knopf:
        case Art::Kaestchen: static_cast<QAbstractButton*>(s.widget)->setText(t); break;
        case Art::Feld:
            if (!s.gebunden) static_cast<QLineEdit*>(s.widget)->setText(t);
            break;
        case Art::Digital: static_cast<Digitalanzeige*>(s.widget)->setzeText(t); break;
        case Art::Memo: static_cast<QPlainTextEdit*>(s.widget)->setPlainText(t); break;
        case Art::Seite:
            // The title belongs to the tab control, not to the page; an empty text leaves the
            // tab's title as it is.
            if (s.reiter && !t.isEmpty()) s.reiter->setTabText(s.reiter->indexOf(s.widget), t);
            break;
        default: break;
    }
}

void bildAnwenden(Steuerelement& s, const std::string& bild, const Installation& inst) {
    if (bild == s.bild || bild.empty()) return;
    QPixmap p;
    if (!p.load(QString::fromStdString(inst.pfad(bild).string()))) {
        // A missing picture leaves the old one on an indicator; a button loses its glyph,
        // which would tell of a state (a rest's start mode) it no longer has.
        if (s.art == Art::Knopf) {
            // Storing the name of the unreadable picture keeps the same state from trying the file
            // again.
            s.bild = bild;
            knopfbildEntfernen(static_cast<QAbstractButton*>(s.widget));
        }
        // For other kinds s.bild keeps the old name, so the next state with this picture tries to
        // load it once more.
        return;
    }
    s.bild = bild;
    if (s.art == Art::Bild) {
        static_cast<QLabel*>(s.widget)->setPixmap(p);
    } else if (s.art == Art::Knopf) {
        knopfbildSetzen(static_cast<QAbstractButton*>(s.widget), p);
    }
}

QString stilfarbe(const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("white"); }

void balkenStil(Steuerelement& s) {
    const QPalette pal = s.widget->palette();
    QColor hinten = farbeAufloesen(s.farbe, pal);
    QColor balken = farbeAufloesen(s.balkenfarbe, pal);
    // Farbe::Art::Keine resolves to an invalid colour; the bar then takes the palette's highlight,
    // while stilfarbe turns an invalid background into white.
    if (!balken.isValid()) balken = pal.color(QPalette::Highlight);
    s.widget->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: 1px solid gray; "
                                           "color: black; text-align: center; }"
                                           "QProgressBar::chunk { background: %2; }")
                                .arg(stilfarbe(hinten), balken.name()));
}

void farbeAnwenden(Steuerelement& s, const Farbe& farbe, const Farbe& balkenfarbe) {
    if (farbe == s.farbe && balkenfarbe == s.balkenfarbe) return;
    s.farbe = farbe;
    s.balkenfarbe = balkenfarbe;
    if (s.art == Art::Balken) {
        balkenStil(s);
        return;
    }
    const QColor c = farbeAufloesen(farbe, s.widget->palette());
    const QPalette::ColorRole rolle =
        (s.art == Art::Feld || s.art == Art::Auswahl) ? QPalette::Base
        : s.art == Art::Knopf                          ? QPalette::Button
                                                       : QPalette::Window;
    QPalette pal = s.widget->palette();
    // Without a valid colour the role returns to the application's default, which undoes a colour
    // set earlier.
    pal.setColor(rolle, c.isValid() ? c : QPalette().color(rolle));
    s.widget->setPalette(pal);
    // A plain widget paints its Window colour only with auto-fill on; switching it off lets the
    // parent show through again.
    if (s.art != Art::Feld && s.art != Art::Auswahl && s.art != Art::Knopf) s.widget->setAutoFillBackground(c.isValid());
}

void wertAnwenden(Steuerelement& s, int wert) {
    switch (s.art) {
        case Art::Balken: {
            auto* b = static_cast<QProgressBar*>(s.widget);
            // QProgressBar ignores a value outside its range, so it is clamped first: on a gauge
            // from 0 to 100, 130 shows as 100.
            b->setValue(std::clamp(wert, b->minimum(), b->maximum()));
            break;
        }
        case Art::Schieber: {
            auto* r = static_cast<QSlider*>(s.widget);
            // setValue would emit valueChanged, and the window would report the registry's own
            // value back as if the user had moved the slider.
            const QSignalBlocker sperre(r);
            r->setValue(wert);
            break;
        }
        case Art::AufAb: static_cast<AufAb*>(s.widget)->setzePosition(wert); break;
        default: break;
    }
}

}  // namespace

QColor farbeAufloesen(const Farbe& f, const QPalette& palette) {
    switch (f.art) {
        case Farbe::Art::Rgb: return QColor(f.r, f.g, f.b);
        case Farbe::Art::Schaltflaeche: return palette.color(QPalette::Button);
        case Farbe::Art::Hinweis: return palette.color(QPalette::ToolTipBase);
        case Farbe::Art::Hervorhebung: return palette.color(QPalette::Light);
        case Farbe::Art::Keine: break;
    }
    return {};
}

int hinweisDauer(const QString& hinweis) { return 50 * static_cast<int>(hinweis.size()); }

void zustandAnwenden(Steuerelement& s, const Steuerzustand& z, const Installation& inst) {
    // Pages are shown and enabled through their tab control, which manages the page widgets
    // itself; calling setVisible on a page would interfere with that.
    if (s.art == Art::Seite) {
        if (s.reiter) {
            const int i = s.reiter->indexOf(s.widget);
            s.reiter->setTabVisible(i, z.sichtbar);
            s.reiter->setTabEnabled(i, z.aktiv);
        }
    } else {
        s.widget->setVisible(z.sichtbar);
        s.widget->setEnabled(z.aktiv);
    }
    textAnwenden(s, z.text);
    bildAnwenden(s, z.bild, inst);
    farbeAnwenden(s, z.farbe, z.balkenfarbe);
    wertAnwenden(s, z.wert);
    s.hinweis = qtext(z.hinweis);
}

}  // namespace sudlino
