/*
 * Creates widgets at fixed places and enters the named ones in the control table. Each builder
 * method goes through anlegen, which constructs, places and registers, and then sets what is
 * peculiar to its kind of control. baueRandbereich uses these methods to lay out the strip beside
 * the pages with its starting values. The Qt parents own the widgets, so the returned pointers
 * serve for further set-up, not for deletion.
 */
#include "qt/aufbau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <tuple>

#include "qt/bausteine.h"

namespace sudlino {

// Without a name the widget stays out of the table and out of `eingetragen_`. The name is a view
// with its own length, so both are passed to fromUtf8.
void Aufbau::eintragen(std::optional<Steuer> name, QWidget* w, Art art, QTabWidget* reiter) {
    if (!name) return;
    const std::string_view n = sudlino::name(*name);
    w->setObjectName(QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size())));
    Steuerelement s;
    s.widget = w;
    s.art = art;
    s.reiter = reiter;
    tafel_.eintragen(*name, s);
    eingetragen_.push_back(*name);
}

// The constructor of W must take the parent first; `a` follows it, as colour, size and margin do
// for Digitalanzeige.
template <class W, class... A>
W* Aufbau::anlegen(QWidget* eltern, std::optional<Steuer> name, QRect r, Art art, A&&... a) {
    auto* w = new W(eltern, std::forward<A>(a)...);
    w->setGeometry(r);
    eintragen(name, w, art);
    return w;
}

QFrame* Aufbau::panel(QWidget* eltern, std::optional<Steuer> name, QRect r) {
    auto* p = anlegen<QFrame>(eltern, name, r, Art::Panel);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(1);
    // Panels that share a place cover each other; the one on top must hide the others.
    p->setAutoFillBackground(true);
    return p;
}

QLabel* Aufbau::label(QWidget* eltern, std::optional<Steuer> name, QRect r, const QString& text,
                      Qt::Alignment ausrichtung) {
    auto* l = anlegen<QLabel>(eltern, name, r, Art::Beschriftung);
    l->setText(text);
    l->setAlignment(ausrichtung);
    return l;
}

QLabel* Aufbau::bild(QWidget* eltern, std::optional<Steuer> name, QRect r) {
    // The picture is stretched to the label's rectangle, so it follows when inhaltSkalieren
    // changes the geometry.
    auto* l = anlegen<QLabel>(eltern, name, r, Art::Bild);
    l->setScaledContents(true);
    return l;
}

QPushButton* Aufbau::knopf(QWidget* eltern, std::optional<Steuer> name, QRect r, const QString& text) {
    auto* k = anlegen<QPushButton>(eltern, name, r, Art::Knopf);
    k->setText(text);
    // In a dialog, Return would otherwise press an auto-default button that has the focus.
    k->setAutoDefault(false);
    return k;
}

QCheckBox* Aufbau::kaestchen(QWidget* eltern, std::optional<Steuer> name, QRect r, const QString& text) {
    auto* k = anlegen<QCheckBox>(eltern, name, r, Art::Kaestchen);
    k->setText(text);
    return k;
}

QLineEdit* Aufbau::feld(QWidget* eltern, std::optional<Steuer> name, QRect r, bool nurZiffern) {
    auto* f = anlegen<QLineEdit>(eltern, name, r, Art::Feld);
    if (nurZiffern) {
        static const QRegularExpression ziffern(QStringLiteral("[0-9]*"));
        // The validator checks what the user enters, not setText, and its pattern also lets the
        // field be empty. The field owns it, while the expression is shared between fields.
        f->setValidator(new QRegularExpressionValidator(ziffern, f));
    }
    return f;
}

QComboBox* Aufbau::auswahl(QWidget* eltern, std::optional<Steuer> name, QRect r, const QStringList& eintraege) {
    auto* c = anlegen<QComboBox>(eltern, name, r, Art::Auswahl);
    c->addItems(eintraege);
    c->setMaxVisibleItems(eintraege.size());
    return c;
}

QProgressBar* Aufbau::balken(QWidget* eltern, std::optional<Steuer> name, QRect r) {
    auto* b = anlegen<QProgressBar>(eltern, name, r, Art::Balken);
    b->setRange(0, 100);
    b->setValue(0);
    b->setFormat(QStringLiteral("%p%"));
    b->setAlignment(Qt::AlignCenter);
    return b;
}

QSlider* Aufbau::schieber(QWidget* eltern, std::optional<Steuer> name, QRect r) {
    auto* s = anlegen<QSlider>(eltern, name, r, Art::Schieber);
    s->setOrientation(Qt::Vertical);
    return s;
}

Digitalanzeige* Aufbau::digital(QWidget* eltern, std::optional<Steuer> name, QRect r, QColor farbe, int pixelgroesse,
                                int randLinks) {
    return anlegen<Digitalanzeige>(eltern, name, r, Art::Digital, farbe, pixelgroesse, randLinks);
}

AufAb* Aufbau::aufAb(QWidget* eltern, std::optional<Steuer> name, QRect r, int minimum, int maximum) {
    return anlegen<AufAb>(eltern, name, r, Art::AufAb, minimum, maximum);
}

// The simulation label, the slider, Image7 and both up-down pairs are created hidden and stay so
// until other code shows them.
void baueRandbereich(Aufbau& a, QWidget* fenster) {
    using S = Steuer;
    a.label(fenster, S::Label66, {789, 8, 185, 16}, QStringLiteral("Temperaturmessung simuliert"))->hide();
    a.bild(fenster, S::Image1, {792, 27, 177, 470});
    auto* fehler = a.bild(fenster, S::Image7, {812, 200, 137, 120});
    fehler->hide();

    // The simulation slider lies on the thermometer's free left margin, so it is at hand
    // in every view; its ends line up with the 100 °C and 0 °C marks of the scale.
    auto* schieber = a.schieber(fenster, S::TrackBar1, {795, 70, 26, 360});
    schieber->setRange(0, 1000);
    schieber->setTickInterval(100);
    schieber->setTickPosition(QSlider::TicksLeft);
    schieber->setPageStep(100);
    // A vertical slider has its minimum at the bottom; inverted, 0 lies at the top and 1000 at the
    // bottom. The start value 790 is thus 79 % of the way down from 100 °C, at 21.0 °C, which
    // agrees with the text of Panel1.
    schieber->setInvertedAppearance(true);
    // Keys and wheel are inverted as well, so that "up" still moves the handle up.
    schieber->setInvertedControls(true);
    schieber->setValue(790);
    schieber->hide();

    const QColor gruen(0, 255, 0), rot(255, 0, 0);
    auto* ist = a.digital(fenster, S::Panel1, {792, 503, 177, 45}, gruen, 48, 32);
    ist->setzeText(QStringLiteral("21.0 °C"));
    auto* soll = a.digital(fenster, S::Panel4, {792, 552, 177, 45}, rot, 48, 32);
    soll->setzeText(QStringLiteral("72.0 °C"));
    // The captions are children of the displays, so {3, 2} counts from the display's corner and
    // they move with it. The cast gives both tuples the same type, which the braced list needs.
    for (auto [panel, name, text] : {std::tuple{static_cast<QWidget*>(ist), S::Label63, "IST"},
                                     std::tuple{static_cast<QWidget*>(soll), S::Label64, "SOLL"}}) {
        auto* l = a.label(panel, name, {3, 2, 40, 13}, QString::fromUtf8(text));
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: white;"));
    }
    a.aufAb(ist, S::UpDown1, {4, 16, 18, 26}, 1, 9)->hide();
    auto* nudge = a.aufAb(soll, S::UpDown2, {4, 16, 18, 26}, 1, 100);
    // A new AufAb starts at its minimum, here 1; this brings it to the 72 shown in Panel4 without
    // calling `geaendert`.
    nudge->setzePosition(72);
    nudge->hide();

    a.label(fenster, {}, {796, 602, 34, 22}, QStringLiteral("Port:"));
    auto* port = a.feld(fenster, S::Edit51, {833, 602, 54, 22});
    a.label(fenster, {}, {893, 602, 42, 22}, QStringLiteral("Status:"));
    auto* status = a.feld(fenster, S::Edit52, {937, 602, 36, 22});
    for (auto* e : {port, status}) {
        e->setReadOnly(true);
        e->setText(QStringLiteral("0"));
    }
}

}  // namespace sudlino
