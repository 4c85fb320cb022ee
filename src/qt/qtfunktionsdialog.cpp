/*
 * Mirrors the logic's funktionsdialog state in a window for ten function names. The logic's
 * geaendert callback leads to folgen(), which fills, scales, places and shows the window, or hides
 * it, according to sichtbar. In the other direction OK, Abort, Escape and the close box report to
 * Einstellungsseiten.
 */
#include "qt/qtfunktionsdialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qt/bausteine.h"
#include "qt/seiteeinstellungen.h"
#include "ui/sudlino.h"
#include "ui/einstellungsseiten.h"

namespace sudlino {

// The dialog gets no Qt parent, so the main window does not delete it; hauptfenster may be null.
QtFunktionsdialog::QtFunktionsdialog(Sudlino& logik, QWidget* hauptfenster)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      logik_(logik),
      hauptfenster_(hauptfenster) {
    setObjectName(QStringLiteral("Funktionsdialog"));
    setWindowTitle(QStringLiteral("Funktionsbezeichnungen"));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    setFont(schrift);
    setModal(false);
    // Two columns of five names.
    for (int k = 1; k <= 10; ++k) {
        // Fills column by column: k = 7 gives column 1, row 1, so x = 256 and y = 50.
        const int spalte = (k - 1) / 5, reihe = (k - 1) % 5;
        const int x = 16 + spalte * 240, y = 16 + reihe * 34;
        auto* l = new QLabel(QStringLiteral("Funktion %1").arg(k), this);
        l->setGeometry(x, y, 75, 22);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(k));
        e->setGeometry(x + 78, y, 140, 22);
        felder_[static_cast<size_t>(k - 1)] = e;
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOk"));
    ok->setGeometry(150, 200, 90, 28);
    auto* abbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("BitBtnAbbruch"));
    abbruch->setGeometry(260, 200, 90, 28);
    // this-> is needed because the local button ok hides the method of that name.
    connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
    connect(abbruch, &QPushButton::clicked, this, [this] { seiten().FunktionsdialogSchliessen(); });
    setFixedSize(Funktionsdialog::Breite, Funktionsdialog::Hoehe);
    seiten().funktionsdialog.geaendert = [this] { folgen(); };
}

Einstellungsseiten& QtFunktionsdialog::seiten() { return logik_.fenster().einstellungsseiten(); }

// The callback captured this. An empty lambda takes its place, since calling a std::function
// without a target would throw.
QtFunktionsdialog::~QtFunktionsdialog() { seiten().funktionsdialog.geaendert = [] {}; }

void QtFunktionsdialog::folgen() {
    const Funktionsdialog& d = seiten().funktionsdialog;
    if (!d.sichtbar) {
        hide();
        return;
    }
    // Runs on every notification while visible, so typed text not yet confirmed is replaced by the
    // logic's names.
    for (size_t k = 0; k < felder_.size(); ++k) felder_[k]->setText(QString::fromStdString(d.felder[k]));
    inhaltSkalieren(this, d.inhaltsfaktor);
    setFixedSize(d.breite, d.hoehe);
    move(d.links, d.oben);
    ueberHauptfenster(this, hauptfenster_);
    show();
    nachVorn(this);
}

void QtFunktionsdialog::ok() {
    std::array<std::string, 10> namen;
    for (size_t k = 0; k < felder_.size(); ++k) namen[k] = felder_[k]->text().toStdString();
    seiten().FunktionsdialogOk(namen);
    // Comes after FunktionsdialogOk(), so that the main window is brought in line with the names
    // just handed over.
    if (hauptfenster_) gleicheEinstellungenAb(hauptfenster_, logik_);
}

// Hides the window directly only if the logic already counts it as closed.
void QtFunktionsdialog::reject() {
    if (seiten().funktionsdialog.sichtbar) seiten().FunktionsdialogSchliessen();
    else hide();
}

// Accepts the event itself; QDialog's own handler would go through reject().
void QtFunktionsdialog::closeEvent(QCloseEvent* e) {
    if (seiten().funktionsdialog.sichtbar) seiten().FunktionsdialogSchliessen();
    e->accept();
}

}  // namespace sudlino
