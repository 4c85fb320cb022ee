/*
 * Shows the five multistart entries as read-only fields, with a button to add and one to delete
 * beside each. The buttons change nothing here: they call the logic with the entry's number, and
 * fensterGeaendert brings the result back through folgen(). That method also decides from offen()
 * and the opening count whether to show, raise or hide the window.
 */
#include "qt/qtmultistartfenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "base/meldungen.h"
#include "qt/bausteine.h"
#include "ui/multistart.h"

namespace sudlino {

namespace {
// Field, "Hinzufügen" and "Löschen" of each entry.
struct Eintrag {
    const char *feld, *hinzu, *weg;
};
// The button numbers follow no fixed pattern: Button1 adds in the first row, but in the second
// Button4 adds and Button3 deletes. Look names up here rather than computing them.
constexpr Eintrag Eintraege[] = {{"Edit1", "Button1", "Button2"},
                                 {"Edit2", "Button4", "Button3"},
                                 {"Edit3", "Button5", "Button6"},
                                 {"Edit4", "Button8", "Button7"},
                                 {"Edit5", "Button10", "Button9"}};
}  // namespace

// Only builds and subscribes; the window stays hidden until folgen() finds the logic open.
QtMultistartfenster::QtMultistartfenster(Multistartfenster& logik, const Meldungen& meldungen, QWidget* hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      logik_(logik), meldungen_(meldungen) {
    setObjectName(QStringLiteral("Multistart"));
    setWindowTitle(QStringLiteral("Multistart"));
    setModal(false);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    setFont(schrift);

    for (int i = 0; i < 5; ++i) {
        const Eintrag& e = Eintraege[i];
        // Rows are 34 apart: the fifth starts at 148 and ends at 174, above the OK row at 190.
        const int y = 12 + 34 * i;
        auto* l = new QLabel(QStringLiteral("%1.").arg(i + 1), this);
        l->setGeometry(10, y + 3, 18, 20);
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromUtf8(e.feld));
        f->setReadOnly(true);
        f->setGeometry(30, y, 330, 26);
        felder_[static_cast<size_t>(i)] = f;
        auto* hinzu = new QPushButton(QStringLiteral("Hinzufügen"), this);
        hinzu->setObjectName(QString::fromUtf8(e.hinzu));
        hinzu->setGeometry(368, y, 94, 26);
        auto* weg = new QPushButton(QStringLiteral("Löschen"), this);
        weg->setObjectName(QString::fromUtf8(e.weg));
        weg->setGeometry(468, y, 94, 26);
        // The logic counts entries from 1, the loop from 0.
        connect(hinzu, &QPushButton::clicked, this, [this, i] { logik_.Hinzufuegen(i + 1); });
        connect(weg, &QPushButton::clicked, this, [this, i] { logik_.Loeschen(i + 1); });
    }
    auto* ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(180, 190, 100, 28);
    auto* abbruch =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("BitBtn2"));
    abbruch->setGeometry(294, 190, 100, 28);
    connect(ok, &QPushButton::clicked, this, [this] { logik_.Ok(); });
    connect(abbruch, &QPushButton::clicked, this, [this] { logik_.Abbruch(); });

    setFixedSize(Breite - 8, Hoehe - 31);
    verbindung_ = logik_.fensterGeaendert.verbinden([this] { folgen(); });
}

// The handler captured this, so the subscription must end before the window is gone.
QtMultistartfenster::~QtMultistartfenster() { logik_.fensterGeaendert.trennen(verbindung_); }

void QtMultistartfenster::folgen() {
    for (int i = 0; i < 5; ++i) {
        const QString t = QString::fromStdString(logik_.eintrag(i + 1));
        QLineEdit* f = felder_[static_cast<size_t>(i)];
        // Setting the same text again would move the cursor, and with it the visible part of a
        // long path.
        if (f->text() == t) continue;
        f->setText(t);
        f->setToolTip(t);  // a long path shows its file name in the field, all of it here
    }
    // The fields above are updated even while closed, so the window opens with current entries.
    if (!logik_.offen()) {
        if (gezeigt_) hide();
        gezeigt_ = false;
        return;
    }
    // Its button pressed again brings the open window to the front.
    const bool wieder = oeffnungen_ != logik_.oeffnungen();
    oeffnungen_ = logik_.oeffnungen();
    if (gezeigt_) {
        if (wieder) nachVorn(this);
        return;
    }
    gezeigt_ = true;
    // Reached only on the change from hidden to shown, so scale and position are not applied again
    // while the window is open. skala_ hands in the previous scale and keeps the returned one for
    // the next opening.
    skala_ = fensterZeigen(this, skala_, meldungen_.skala(), {Breite, Hoehe}, logik_.platzierung());
}

// Escape and QDialog's standard close handling end up here. Hiding is left to folgen(), so
// gezeigt_ stays in step with what is on screen.
void QtMultistartfenster::reject() { logik_.Abbruch(); }

}  // namespace sudlino
