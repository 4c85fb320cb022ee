#include "qt/bausteine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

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
    for (auto* b : {auf_, ab_}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(auf_, &QToolButton::clicked, this, [this] { schritt(1); });
    QObject::connect(ab_, &QToolButton::clicked, this, [this] { schritt(-1); });
}

void AufAb::setzePosition(int p) { position_ = std::clamp(p, minimum_, maximum_); }

void AufAb::schritt(int d) {
    const int neu = std::clamp(position_ + d, minimum_, maximum_);
    if (neu == position_) return;
    position_ = neu;
    if (geaendert) geaendert(position_);
}

void AufAb::resizeEvent(QResizeEvent*) {
    const int h = height() / 2;
    auf_->setGeometry(0, 0, width(), h);
    ab_->setGeometry(0, h, width(), height() - h);
}

}  // namespace sudlino
