/*
 * Builds the fixed-size window over a Sensorlog and keeps its widgets in step with it. User input
 * goes to the logic through the connections made in verbinden(), and abgleichen() then copies the
 * logic's state back into the widgets, so a value the logic corrected shows up at once. gezeigt_
 * remembers how much of the device output has already been shown. The logic is held by reference
 * and must outlive the window, because the destructor still writes to it.
 */
#include "qt/sensorlog/sensorlogfenster.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

namespace sudlino {

namespace {

// The lambdas of the table capture nothing, so they convert to plain function pointers and the
// table can be constexpr.
struct Knopf {
    const char* name;
    const char* text;
    void (*aktion)(Sensorlog&);
    bool (*aktiv)(const Sensorlog&);
};
// The row number is also the index into knoepfe_ and the place from left to right. The loops over
// it run to 3, so another row needs those bounds and the array enlarged too.
constexpr Knopf knopftabelle[] = {
    {"Button1", "Speichern", [](Sensorlog& l) { l.speichern(); }, [](const Sensorlog&) { return true; }},
    {"Button2", "Starten", [](Sensorlog& l) { l.starten(); }, [](const Sensorlog& l) { return !l.schreibt(); }},
    {"Button3", "Stoppen", [](Sensorlog& l) { l.stoppen(); }, [](const Sensorlog& l) { return l.schreibt(); }},
};

// Sensor fields in two columns: sensor 1 and 2 above, 3 and 4 below.
QPoint sensorplatz(int sensor) { return {12 + ((sensor - 1) % 2) * 216, 100 + ((sensor - 1) / 2) * 30}; }

}  // namespace

Sensorlogfenster::Sensorlogfenster(Sensorlog& logik, double skala, QWidget* eltern)
    : QWidget(eltern, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      logik_(logik),
      skala_(skala) {
    setWindowTitle(QStringLiteral("HIDControl"));
    QFont schrift(QStringLiteral("Arial"));
    // A pixel size ties the text to skala_ like the rest of the layout: at scale 1.5 it is 18
    // pixels.
    schrift.setPixelSize(static_cast<int>(std::lround(12 * skala_)));
    setFont(schrift);
    setFixedSize(platz(0, 0, Breite, Hoehe).size());

    auto* dateiLabel = new QLabel(QStringLiteral("Temperatur-Log-Datei:"), this);
    dateiLabel->setGeometry(platz(12, 12, 300, 16));
    datei_ = new QLineEdit(this);
    datei_->setObjectName(QStringLiteral("Edit5"));
    datei_->setGeometry(platz(12, 30, 416, 22));

    wahl_ = new QComboBox(this);
    wahl_->setObjectName(QStringLiteral("ComboBox1"));
    wahl_->setGeometry(platz(12, 62, 112, 24));
    // The item index is the sensor number minus one, and it is this index that setzeSensorwahl()
    // takes.
    for (int s = 1; s <= Sensoranzahl; ++s) wahl_->addItem(QStringLiteral("Sensor %1").arg(s));

    for (int i = 0; i < 3; ++i) {
        const Knopf& k = knopftabelle[i];
        knoepfe_[i] = new QPushButton(QString::fromUtf8(k.text), this);
        knoepfe_[i]->setObjectName(QString::fromUtf8(k.name));
        knoepfe_[i]->setGeometry(platz(148 + i * 96, 61, 88, 26));
        knoepfe_[i]->setAutoDefault(false);
    }

    for (int s = 1; s <= Sensoranzahl; ++s) {
        // Sensor 4, for example, lands at 12 + 1 * 216 = 228 and 100 + 1 * 30 = 130, before
        // scaling.
        const QPoint p = sensorplatz(s);
        auto* l = new QLabel(QStringLiteral("Sensor %1:").arg(s), this);
        l->setGeometry(platz(p.x(), p.y(), 64, 22));
        // Shown, not edited: what stands here is what gets written to the log file.
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("Edit%1").arg(s));
        f->setGeometry(platz(p.x() + 66, p.y(), 72, 22));
        f->setReadOnly(true);
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        werte_[s - 1] = f;
        auto* grad = new QLabel(QStringLiteral("°C"), this);
        grad->setGeometry(platz(p.x() + 142, p.y(), 30, 22));
    }

    auto* ausgabeLabel = new QLabel(QStringLiteral("Geräteausgabe:"), this);
    ausgabeLabel->setGeometry(platz(12, 164, 300, 16));
    ausgabe_ = new QPlainTextEdit(this);
    ausgabe_->setObjectName(QStringLiteral("InputWindow"));
    ausgabe_->setGeometry(platz(12, 182, 416, 226));
    ausgabe_->setReadOnly(true);
    // Notices name whole paths; they wrap rather than hide behind a horizontal scroll bar.
    ausgabe_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ausgabe_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ausgabe_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The same limit as in the logic, so the memo drops its oldest lines as the logic does.
    ausgabe_->setMaximumBlockCount(static_cast<int>(Sensorlog::Ausgabezeilen));
    // The device description pads its names to one width; that only shows in a fixed font.
    QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fest.setPixelSize(static_cast<int>(std::lround(11 * skala_)));
    ausgabe_->setFont(fest);

    // Both this call and abgleichen() dereference the widgets, so they come after the last one is
    // made.
    verbinden();
    logik_.fensterVerschieben = [this](int links, int oben) { move(links, oben); };
    abgleichen();
}

// The callback captured this window; left in place, it would move a destroyed object.
Sensorlogfenster::~Sensorlogfenster() { logik_.fensterVerschieben = nullptr; }

// Each value is rounded by itself: at scale 1.25 a height of 22 becomes 27.5 and so 28.
QRect Sensorlogfenster::platz(int x, int y, int b, int h) const {
    auto s = [this](int v) { return static_cast<int>(std::lround(v * skala_)); };
    return {s(x), s(y), s(b), s(h)};
}

void Sensorlogfenster::verbinden() {
    // textEdited comes only from typing, not from setText(), so abgleichen() can set the path
    // without calling back into the logic.
    connect(datei_, &QLineEdit::textEdited, this,
            [this](const QString& t) { logik_.setzeProtokolldatei(t.toStdString()); });
    // Leaving the field may make the logic fall back to its default path, which abgleichen() then
    // shows.
    connect(datei_, &QLineEdit::editingFinished, this, [this] {
        logik_.protokolldateiVerlassen();
        abgleichen();
    });
    // activated is sent only for a choice by the user, so setCurrentIndex() in abgleichen() starts
    // no loop.
    connect(wahl_, &QComboBox::activated, this, [this](int i) {
        logik_.setzeSensorwahl(i);
        abgleichen();
    });
    for (int i = 0; i < 3; ++i)
        connect(knoepfe_[i], &QPushButton::clicked, this, [this, aktion = knopftabelle[i].aktion] {
            aktion(logik_);
            abgleichen();
        });
}

void Sensorlogfenster::abgleichen() {
    const QString datei = QString::fromStdString(logik_.protokolldatei());
    // Setting the text moves the cursor to the end, so an unchanged path is left alone while
    // someone types in it.
    if (datei_->text() != datei) datei_->setText(datei);
    if (wahl_->currentIndex() != logik_.sensorwahl()) wahl_->setCurrentIndex(logik_.sensorwahl());
    for (int s = 1; s <= Sensoranzahl; ++s) {
        const QString w = QString::fromStdString(logik_.wert(s));
        if (werte_[s - 1]->text() != w) werte_[s - 1]->setText(w);
    }
    for (int i = 0; i < 3; ++i) knoepfe_[i]->setEnabled(knopftabelle[i].aktiv(logik_));

    // The total goes on counting when old lines are dropped, so the difference holds even once the
    // list is full. With 5 lines kept, a total of 12 and 9 shown, neu is 3 and the loop starts at
    // index 2.
    const uint64_t neu = logik_.ausgabeGesamt() - gezeigt_;
    if (neu == 0) return;
    const auto& zeilen = logik_.ausgabe();
    // Lines that came and went since the last look are gone from the logic too.
    const size_t ab = zeilen.size() - static_cast<size_t>(std::min<uint64_t>(neu, zeilen.size()));
    // The newest line stays in view, unless the brewer has scrolled back to read.
    QScrollBar* leiste = ausgabe_->verticalScrollBar();
    // This has to be asked before appending, which raises the maximum and would make a view at the
    // end look scrolled back.
    const bool folgen = !ausgabe_->isVisible() || leiste->value() == leiste->maximum();
    for (size_t i = ab; i < zeilen.size(); ++i) ausgabe_->appendPlainText(QString::fromStdString(zeilen[i]));
    gezeigt_ = logik_.ausgabeGesamt();
    if (folgen) leiste->setValue(leiste->maximum());
}

}  // namespace sudlino
