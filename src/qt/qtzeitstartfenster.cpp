/*
 * Builds the timed start's dialog with fixed geometry and keeps it in step with logik_.fenster.
 * Edits go from the widgets into that struct and on to the logic's handlers. The way back is
 * folgen(), which runs on a fensterGeaendert notice, copies the struct into the widgets and shows
 * or hides the window by its offen flag, so the buttons do not close the dialog themselves. The
 * logic must outlive the window, because the destructor still unsubscribes from it.
 */
#include "qt/qtzeitstartfenster.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimeEdit>

#include "base/meldungen.h"
#include "qt/bausteine.h"
#include "ui/zeitstart.h"

namespace sudlino {

namespace {
constexpr const char* Sensortexte[] = {"Digitemp.bat mit starten", "Digitemp_variabel.bat mit starten",
                                       "Externe_Sensorsoftware.bat mit starten"};

QDateTime alsQt(const DatumZeit& d) {
    return QDateTime(QDate(d.jahr, d.monat, d.tag), QTime(d.stunde, d.minute, d.sekunde));
}
DatumZeit ausQt(const QDate& d, const QTime& t) {
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), 0};
}

QLabel* beschriftung(QWidget* w, const char* text, QRect platz) {
    auto* l = new QLabel(QString::fromUtf8(text), w);
    l->setGeometry(platz);
    return l;
}
}  // namespace

// Subscribes last, so that folgen() finds all the widgets it writes to. The window itself appears
// when a notice arrives with offen set.
QtZeitstartfenster::QtZeitstartfenster(Zeitstart& logik, const Meldungen& meldungen, QWidget* hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      logik_(logik), meldungen_(meldungen) {
    setObjectName(QStringLiteral("Timer"));
    setWindowTitle(QStringLiteral("Timer-Steuerung"));
    setWindowModality(Qt::ApplicationModal);
    QFont schrift(QStringLiteral("Arial"));
    // Pixels, not points: the geometry below is in pixels too, so text and boxes keep their
    // proportion at any DPI.
    schrift.setPixelSize(12);
    setFont(schrift);

    beschriftung(this, "Datum:", {12, 14, 80, 20});
    datum_ = new QDateEdit(this);
    datum_->setObjectName(QStringLiteral("DateTimePicker1"));
    datum_->setCalendarPopup(true);
    datum_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    datum_->setGeometry(100, 12, 176, 24);
    beschriftung(this, "Zeit:", {12, 46, 80, 20});
    zeit_ = new QTimeEdit(this);
    zeit_->setObjectName(QStringLiteral("DateTimePicker2"));
    zeit_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    zeit_->setGeometry(100, 44, 176, 24);
    beschriftung(this, "Vorlaufzeit für Sensorstart:", {12, 80, 170, 20});
    vorlauf_ = new QLineEdit(this);
    vorlauf_->setObjectName(QStringLiteral("Edit2"));
    vorlauf_->setGeometry(184, 78, 44, 24);
    beschriftung(this, "sek.", {234, 80, 40, 20});
    for (int i = 0; i < 3; ++i) {
        auto* k = new QCheckBox(QString::fromUtf8(Sensortexte[i]), this);
        k->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        k->setGeometry(12, 110 + 22 * i, 268, 20);
        sensor_[static_cast<size_t>(i)] = k;
        // clicked comes from the user alone; setChecked() in folgen() does not emit it, so a sync
        // cannot re-enter the logic. SensorKlick() counts from 1, the array from 0.
        connect(k, &QCheckBox::clicked, this, [this, i](bool an) {
            logik_.fenster.sensor[static_cast<size_t>(i)] = an;
            logik_.SensorKlick(i + 1);
        });
    }
    aktiv_ = new QLabel(this);
    aktiv_->setObjectName(QStringLiteral("Label5"));
    aktiv_->hide();

    auto* ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(40, 180, 96, 28);
    auto* abbruch =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    abbruch->setObjectName(QStringLiteral("BitBtn2"));
    abbruch->setGeometry(152, 180, 96, 28);
    connect(ok, &QPushButton::clicked, this, [this] {
        modellSetzen();
        logik_.Ok();
    });
    connect(abbruch, &QPushButton::clicked, this, [this] { logik_.Abbruch(); });
    connect(vorlauf_, &QLineEdit::editingFinished, this, [this] {
        logik_.fenster.vorlauf = vorlauf_->text().toStdString();
        logik_.VorlaufVerlassen();
    });
    connect(datum_, &QDateEdit::dateChanged, this, [this] { modellSetzen(); });
    connect(zeit_, &QTimeEdit::timeChanged, this, [this] { modellSetzen(); });

    // Gives 288 x 215 for the contents; the lowest controls, the buttons, end at 180 + 28 = 208.
    setFixedSize(Breite - 8, Hoehe - 31);
    verbindung_ = logik_.fensterGeaendert.verbinden([this] { folgen(); });
}

QtZeitstartfenster::~QtZeitstartfenster() { logik_.fensterGeaendert.trennen(verbindung_); }

// What the pickers and the field hold goes into the model before OK reads it.
void QtZeitstartfenster::modellSetzen() {
    // Both model values are full date-times. Each picker also keeps the half it does not display,
    // as folgen() set it, and hands it back here.
    logik_.fenster.datum = ausQt(datum_->date(), datum_->time());
    logik_.fenster.zeit = ausQt(zeit_->date(), zeit_->time());
    logik_.fenster.vorlauf = vorlauf_->text().toStdString();
}

void QtZeitstartfenster::folgen() {
    const Zeitstartfenster& f = logik_.fenster;
    {
        // Without the blockers, setting the date would emit dateChanged and run modellSetzen(),
        // which copies the old time from zeit_ into the model. As f refers to that same model, the
        // next line would then read the old time back and the new one would be lost.
        const QSignalBlocker a(datum_), b(zeit_);
        datum_->setDateTime(alsQt(f.datum));
        zeit_->setDateTime(alsQt(f.zeit));
    }
    vorlauf_->setText(QString::fromStdString(f.vorlauf));
    for (size_t i = 0; i < sensor_.size(); ++i) sensor_[i]->setChecked(f.sensor[i]);
    aktiv_->setText(f.aktiv ? QStringLiteral("true") : QStringLiteral("false"));
    if (!f.offen) {
        hide();
        return;
    }
    skala_ = fensterZeigen(this, skala_, meldungen_.skala(), {Breite, Hoehe}, logik_.platzierung());
}

// The base version is not called, so the dialog stays up until the model's offen turns false and
// folgen() hides it.
void QtZeitstartfenster::reject() { logik_.Abbruch(); }

}  // namespace sudlino
