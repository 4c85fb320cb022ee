/*
 * Provides a digit display that fits its font to its size, an up/down control, and the scaling and
 * showing of whole windows. fensterZeigen turns the old and new scale into a factor for
 * inhaltSkalieren, which first records the widget tree and then changes it. The scale reached so
 * far and a button's original picture are kept as properties on the widgets themselves, where
 * skalaVon, knopfbildSetzen and later scalings find them.
 */
#include "qt/bausteine.h"

#include <QWindow>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

namespace sudlino {

const char* Digitalanzeige::Familie = "DSEG7 Classic";

Digitalanzeige::Digitalanzeige(QWidget* eltern, QColor farbe, int pixelgroesse, int randLinks)
    : QWidget(eltern), farbe_(farbe), pixelgroesse_(pixelgroesse), randLinks_(randLinks) {
    schrift_.setFamily(Familie);
    schrift_.setBold(true);
    schrift_.setPixelSize(pixelgroesse_);
}

void Digitalanzeige::setzeText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    schriftAnpassen();
    update();
}

void Digitalanzeige::resizeEvent(QResizeEvent*) { schriftAnpassen(); }

void Digitalanzeige::skalieren(double faktor) {
    // Six pixels is also the smallest size schriftAnpassen tries; below that its loop would not
    // run and the old font would stay.
    pixelgroesse_ = std::max(6, qRound(pixelgroesse_ * faktor));
    randLinks_ = qRound(randLinks_ * faktor);
    schriftAnpassen();
    update();
}

// Searches downwards from the wanted size, not from the current one, so the digits grow again when
// the text gets shorter. If nothing fits, the font ends at 6 pixels. At a width of 100 and
// randLinks_ 10 the text may take 84 pixels; paintEvent keeps 4 free on the right, so it starts at
// 12 or further right.
void Digitalanzeige::schriftAnpassen() {
    const int breite = width() - randLinks_ - 6;
    const int hoehe = height() - 4;
    QFont f = schrift_;
    for (int px = pixelgroesse_; px >= 6; --px) {
        f.setPixelSize(px);
        const QFontMetrics m(f);
        if (m.horizontalAdvance(text_) <= breite && m.ascent() <= hoehe) break;
    }
    schrift_ = f;
}

void Digitalanzeige::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setPen(farbe_);
    p.setFont(schrift_);
    const QFontMetrics m(schrift_);
    // Centre the digits' cap height; the descent of the font stays unused.
    const int grundlinie = (height() + m.capHeight()) / 2;
    p.drawText(width() - 4 - m.horizontalAdvance(text_), grundlinie, text_);
}

AufAb::AufAb(QWidget* eltern, int minimum, int maximum)
    : QWidget(eltern), minimum_(minimum), maximum_(maximum), position_(minimum) {
    auf_ = new QToolButton(this);
    ab_ = new QToolButton(this);
    auf_->setArrowType(Qt::UpArrow);
    ab_->setArrowType(Qt::DownArrow);
    // While a button is held down, clicked repeats and each repeat is one step. Without a focus
    // policy of NoFocus, a click could take the keyboard focus from the field being edited.
    for (auto* b : {auf_, ab_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(auf_, &QToolButton::clicked, this, [this] { schritt(1); });
    QObject::connect(ab_, &QToolButton::clicked, this, [this] { schritt(-1); });
}

// Does not call geaendert, so the owner can set the position without getting its own change
// reported back.
void AufAb::setzePosition(int p) { position_ = std::clamp(p, minimum_, maximum_); }

void AufAb::schritt(int d) {
    const int neu = std::clamp(position_ + d, minimum_, maximum_);
    // At a limit nothing changes and geaendert stays silent, even while the button is held.
    if (neu == position_) return;
    position_ = neu;
    if (geaendert) geaendert(position_);
}

void AufAb::resizeEvent(QResizeEvent*) {
    const int h = height() / 2;
    auf_->setGeometry(0, 0, width(), h);
    // The lower button takes the odd pixel: a height of 25 gives 12 and 13.
    ab_->setGeometry(0, h, width(), height() - h);
}

namespace {

struct Skalierung {
    QWidget* widget;
    bool platz;  // false: the owner places it (a page of a tab control)
    QRect r;
    QFont schrift;
};

// Widgets whose children are their own inner parts, placed by themselves.
bool zusammengesetzt(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w);
}

// Lists a widget before its children. For a tab control it goes directly to the pages, whose
// places the control sets itself, hence platz is false for them.
void sammeln(QWidget* w, bool platz, std::vector<Skalierung>& liste) {
    liste.push_back({w, platz, w->geometry(), w->font()});
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < t->count(); ++i) sammeln(t->widget(i), false, liste);
        return;
    }
    if (zusammengesetzt(w)) return;
    // Child windows such as dialogs are left out, together with everything inside them.
    for (auto* k : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!k->isWindow()) sammeln(k, true, liste);
}

constexpr const char* SkalaEigenschaft = "sudlinoSkala";
constexpr const char* BildEigenschaft = "sudlinoBild";

// The style draws the box of a check box at a fixed size; only a style sheet makes it grow.
void kaestchenSkalieren(QCheckBox* k) {
    // Reads the total scale from the property, so inhaltSkalieren has to store it before this
    // call.
    const double skala = skalaVon(k);
    if (std::abs(skala - 1.0) < 0.01) {
        k->setStyleSheet({});
        return;
    }
    // Starts from the style's own size each time, so repeated scaling adds no rounding errors: 13
    // pixels at scale 1.5 give 20.
    const int seite = qRound(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth) * skala);
    k->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(seite));
}

QFont skaliert(QFont s, double f) {
    // A QFont is given either in pixels or in points, and the size not in use is -1. Pixels stay
    // at 1 or more because Qt refuses 0.
    if (s.pixelSize() > 0) s.setPixelSize(std::max(1, qRound(s.pixelSize() * f)));
    else if (s.pointSizeF() > 0) s.setPointSizeF(s.pointSizeF() * f);
    return s;
}

}  // namespace

// The factor is relative to the present size, not to the design. The root itself keeps its font
// and geometry; fensterZeigen sets its size.
void inhaltSkalieren(QWidget* wurzel, double faktor) {
    if (faktor == 1.0 || faktor <= 0) return;
    // Every font is read before any is set: a child without its own font would
    // otherwise take its parent's new one and be scaled twice.
    std::vector<Skalierung> liste;
    for (auto* k : wurzel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!k->isWindow()) sammeln(k, true, liste);
    for (const auto& s : liste) {
        s.widget->setFont(skaliert(s.schrift, faktor));
        if (s.platz)
            s.widget->setGeometry(qRound(s.r.x() * faktor), qRound(s.r.y() * faktor), qRound(s.r.width() * faktor),
                                  qRound(s.r.height() * faktor));
        // Comes after setGeometry, so that the final font fit uses the new size.
        if (auto* d = dynamic_cast<Digitalanzeige*>(s.widget)) d->skalieren(faktor);
        // Multiplies up to the total scale: a factor of 1.5 followed by 2/1.5 gives 2. The
        // pictures and check boxes below depend on the new value.
        s.widget->setProperty(SkalaEigenschaft, skalaVon(s.widget) * faktor);
        if (auto* k = qobject_cast<QAbstractButton*>(s.widget)) {
            // Scales from the stored original, as scaling an already scaled picture again would
            // lose sharpness each time.
            const QVariant bild = k->property(BildEigenschaft);
            if (bild.isValid()) knopfbildSetzen(k, bild.value<QPixmap>());
            // The style's own symbols (OK, Abbruch) keep the style's size unless told.
            else if (!k->icon().isNull()) k->setIconSize((QSizeF(k->iconSize()) * faktor).toSize());
        }
        if (auto* k = qobject_cast<QCheckBox*>(s.widget)) kaestchenSkalieren(k);
    }
}

double skalaVon(const QWidget* w) {
    const QVariant v = w->property(SkalaEigenschaft);
    return v.isValid() ? v.toDouble() : 1.0;
}

void knopfbildSetzen(QAbstractButton* k, const QPixmap& bild) {
    k->setProperty(BildEigenschaft, bild);
    const double skala = skalaVon(k);
    // Measures the button as it is now, so its size has to be set first. A 32 pixel picture at
    // scale 1.5 would need 48, but a 40 pixel button leaves room for 32.
    const QSize platz = (k->size() - QSize(8, 8)).expandedTo(QSize(1, 1));
    const QSize groesse = (QSizeF(bild.size()) * skala).toSize().boundedTo(platz);
    if (std::abs(skala - 1.0) < 0.01) {
        k->setIcon(QIcon(bild));
    } else {
        k->setIcon(QIcon(bild.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    k->setIconSize(groesse);
}

double fensterZeigen(QWidget* fenster, double bisher, double skala, QSize entwurf, Platzierung platz) {
    // bisher is the scale already applied, so the caller has to keep the returned value and pass
    // it next time: going from 1.5 to 2 scales by 1.33. It must not be 0.
    inhaltSkalieren(fenster, skala / bisher);
    // The two deductions are not scaled: a design of 800 by 600 at 1.5 gives 1192 by 869.
    fenster->setFixedSize(qRound(entwurf.width() * skala) - 8, qRound(entwurf.height() * skala) - 31);
    fenster->move(platz.links, platz.oben);
    fenster->show();
    fenster->raise();
    return skala;
}

void nachVorn(QWidget* fenster) {
    fenster->raise();
    fenster->activateWindow();
}

void ueberHauptfenster(QWidget* fenster, QWidget* hauptfenster) {
    if (!hauptfenster) return;
    fenster->winId();  // the native windows, so the link reaches the window manager
    hauptfenster->winId();
    // Links only the native windows; the widget's parent, and with it its ownership, stays
    // unchanged.
    if (fenster->windowHandle() && hauptfenster->windowHandle())
        fenster->windowHandle()->setTransientParent(hauptfenster->windowHandle());
}

void knopfbildEntfernen(QAbstractButton* k) {
    // An invalid QVariant removes the property; if it stayed, the next inhaltSkalieren would bring
    // the picture back.
    k->setProperty(BildEigenschaft, QVariant());
    k->setIcon(QIcon());
}

}  // namespace sudlino
