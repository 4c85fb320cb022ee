#include "qt/hauptfenster.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolTip>

#include "base/zahltext.h"
#include "qt/aufbau.h"
#include "qt/bausteine.h"
#include "ui/sudlino.h"

namespace sudlino {

namespace {

struct Seite {
    const char* name;
    const char* titel;
    const char* vorschau;  // what the page will hold; empty for a built page
};

const Seite seitenliste[] = {
    {"TabSheet1", "Brauprozess", ""},
    {"TabSheet2", "Log Auswertung", "Hier erscheinen die Temperatur- und Schaltkurven des Brau-Logs."},
    {"TabSheet3", "Einstellungen", "Hier erscheinen die Einstellungen der Brauanlage."},
    {"TabSheet8", "Arduino", "Hier erscheinen der Arduino-Datenverkehr und seine Einstellungen."},
    {"TabSheetKBH", "KBH Rezept Import", "Hier erscheint der Import von Rezepten aus einer KBH-Datenbank."},
    {"TabSheet6", "Hilfe", "Hier erscheint die Hilfe."},
};

QString qtext(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Hauptfenster::Hauptfenster(Sudlino& logik, QWidget* eltern)
    : QWidget(eltern,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      logik_(logik) {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    setFont(schrift);
    setFixedSize(Breite, Hoehe);
    setWindowTitle(QStringLiteral("Sudlino"));
    move(logik_.fenster.links, logik_.fenster.oben);

    baueSeiten();
    Aufbau a(tafel_);
    baueRandbereich(a, this);

    felderBinden();
    ereignisseVerbinden();
    registerFolgen();
    abgleichen();
}

Hauptfenster::~Hauptfenster() { logik_.anzeige.beobachten({}); }

void Hauptfenster::baueSeiten() {
    Aufbau a(tafel_);
    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("PageControl1"));
    seiten_->setGeometry(8, 8, 777, 617);
    for (const auto& s : seitenliste) {
        auto* seite = new QWidget;
        seiten_->addTab(seite, QString::fromUtf8(s.titel));
        a.eintragen(s.name, seite, Art::Seite, seiten_);
        if (*s.vorschau) {
            auto* l = new QLabel(QString::fromUtf8(s.vorschau), seite);
            l->setGeometry(16, 16, 700, 20);
        }
    }
    baueSeiteBrauprozess(a, seiten_->widget(0));
    seiten_->setCurrentIndex(0);
}

QWidget* Hauptfenster::steuerelement(std::string_view name) const {
    const auto it = tafel_.find(std::string(name));
    return it == tafel_.end() ? nullptr : it->second.widget;
}

const Steuerelement* Hauptfenster::eintrag(QObject* objekt) const {
    const auto it = tafel_.find(objekt->objectName().toStdString());
    return it == tafel_.end() || it->second.widget != objekt ? nullptr : &it->second;
}

void Hauptfenster::registerFolgen() {
    auto anwenden = [this](const std::string& name, const Steuerzustand& z) {
        if (name == "Hauptfenster") {
            setWindowTitle(qtext(z.text));
        } else if (name == "Taskleiste") {
            setWindowIconText(qtext(z.text));
        } else if (auto it = tafel_.find(name); it != tafel_.end()) {
            zustandAnwenden(it->second, z, logik_.inst);
        }
    };
    logik_.anzeige.fuerAlle(anwenden);
    logik_.anzeige.beobachten(anwenden);
}

void Hauptfenster::felderBinden() {
    using A = Feldbindung::Art;
    for (const auto& f : logik_.felder()) {
        auto it = tafel_.find(f.name);
        if (it == tafel_.end()) continue;
        it->second.gebunden = true;
        QWidget* w = it->second.widget;
        const Feldbindung* fb = &f;
        if (f.art == A::Text) {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                connect(e, &QLineEdit::textEdited, this, [fb](const QString& t) { fb->schreiben(t.toStdString()); });
        } else if (f.art == A::Auswahl) {
            if (auto* c = qobject_cast<QComboBox*>(w))
                connect(c, &QComboBox::activated, this, [this, fb](int i) {
                    fb->schreiben(ganzzahlText(i));
                    abgleichen();
                });
        }
        // Flags are written by the click handler, before the click is forwarded.
    }
}

void Hauptfenster::ereignisseVerbinden() {
    for (auto& [name, s] : tafel_) {
        s.widget->installEventFilter(this);
        const std::string n = name;
        if (auto* k = qobject_cast<QAbstractButton*>(s.widget)) {
            connect(k, &QAbstractButton::clicked, this, [this, n](bool an) {
                if (const auto* f = logik_.feld(n); f && f->art == Feldbindung::Art::Flag) f->schreiben(an ? "1" : "0");
                logik_.klick(n);
                abgleichen();
            });
        } else if (auto* r = qobject_cast<QSlider*>(s.widget)) {
            connect(r, &QSlider::valueChanged, this, [this, n](int p) {
                logik_.positionGeaendert(n, p);
                abgleichen();
            });
        } else if (s.art == Art::AufAb) {
            static_cast<AufAb*>(s.widget)->geaendert = [this, n](int p) {
                logik_.positionGeaendert(n, p);
                abgleichen();
            };
        }
    }
}

void Hauptfenster::feldAbgleichen(const Feldbindung& f) {
    QWidget* w = steuerelement(f.name);
    if (!w) return;
    const std::string wert = f.lesen();
    switch (f.art) {
        case Feldbindung::Art::Text: {
            auto* e = static_cast<QLineEdit*>(w);
            const QString t = qtext(wert);
            if (e->text() != t) e->setText(t);
            break;
        }
        case Feldbindung::Art::Flag: {
            auto* k = static_cast<QCheckBox*>(w);
            if (k->isChecked() != (wert == "1")) {
                const QSignalBlocker sperre(k);
                k->setChecked(wert == "1");
            }
            break;
        }
        case Feldbindung::Art::Auswahl: {
            auto* c = static_cast<QComboBox*>(w);
            const int i = static_cast<int>(ganzzahlOder(wert, -1));
            if (c->currentIndex() != i) {
                const QSignalBlocker sperre(c);
                c->setCurrentIndex(i < c->count() ? i : -1);
            }
            break;
        }
    }
}

void Hauptfenster::abgleichen() {
    for (const auto& f : logik_.felder()) feldAbgleichen(f);
}

bool Hauptfenster::hinweisZeigen(QObject* objekt, QEvent* e) {
    const Steuerelement* s = eintrag(objekt);
    if (!s || s->hinweis.isEmpty()) return false;
    auto* h = static_cast<QHelpEvent*>(e);
    QString text = s->hinweis;
    text.remove(QLatin1Char('\r'));
    QToolTip::showText(h->globalPos(), text, s->widget, {}, hinweisDauer(s->hinweis));
    return true;
}

bool Hauptfenster::eventFilter(QObject* objekt, QEvent* e) {
    switch (e->type()) {
        case QEvent::ToolTip: return hinweisZeigen(objekt, e);
        case QEvent::MouseButtonDblClick:
            if (const auto* s = eintrag(objekt); s && s->art == Art::Bild) {
                logik_.doppelklick(objekt->objectName().toStdString());
                abgleichen();
            }
            break;
        case QEvent::FocusOut: {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) break;
            if (const auto* s = eintrag(objekt); s && s->art == Art::Feld) {
                logik_.feldVerlassen(objekt->objectName().toStdString());
                abgleichen();
            }
            break;
        }
        case QEvent::KeyPress: {
            // Enter in a field moves on to the next control instead of reaching a default button.
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (const auto* s = eintrag(objekt);
                s && s->art == Art::Feld && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
                focusNextChild();
                return true;
            }
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(objekt, e);
}

void Hauptfenster::closeEvent(QCloseEvent* e) {
    if (logik_.beenden()) e->accept();
    else e->ignore();
}

void Hauptfenster::moveEvent(QMoveEvent* e) {
    const QRect rahmen = frameGeometry();
    logik_.fenster.links = rahmen.x();
    logik_.fenster.oben = rahmen.y();
    QWidget::moveEvent(e);
}

}  // namespace sudlino
