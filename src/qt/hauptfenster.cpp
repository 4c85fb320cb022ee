/*
 * Builds the main window and keeps it in step with the logic. Control states come from the
 * registry through an observer, while field values are read from the model by a comparison pass
 * that runs after user actions; clicks, edits, slider moves and field exits go the other way. All
 * of this works through one table from control to widget, filled while pages are built. Pages
 * other than the first get their contents on first display and are then scaled, connected and
 * brought up to date. Building has to precede binding and observing, and the observers must be
 * released before the widgets go.
 */
#include "qt/hauptfenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QSignalBlocker>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/zahltext.h"
#include "qt/arduinoprotokollansicht.h"
#include "qt/aufbau.h"
#include "qt/bausteine.h"
#include "qt/qtfunktionsdialog.h"
#include "qt/qtmultistartfenster.h"
#include "qt/qtzeitstartfenster.h"
#include "qt/seiteeinstellungen.h"
#include "qt/seitekbh.h"
#include "qt/seitelogauswertung.h"
#include "ui/hauptseiten.h"
#include "ui/sudlino.h"
#include "io/arduino/arduinoanbindung.h"
#include "ui/dialogplatzierung.h"
#include "ui/einstellungsseiten.h"
#include "ui/einstellungssicherung.h"
#include "ui/programmablauf.h"
#include "ui/rasttabelle.h"

namespace sudlino {

namespace {

QString qtext(const std::string& s) { return QString::fromStdString(s); }

// What the frame adds to the client area at the reference size.
const QSize Referenzrand(Fenstergroesse::Breite - Hauptfenster::Breite, Fenstergroesse::Hoehe - Hauptfenster::Hoehe);

QPlainTextEdit* memo(Aufbau& a, QWidget* eltern, Steuer name, QRect r) {
    auto* m = new QPlainTextEdit(eltern);
    m->setReadOnly(true);
    m->setGeometry(r);
    a.eintragen(name, m, Art::Memo);
    return m;
}

}  // namespace

// The order matters: pages, border area and warning label fill the table first, then fields are
// bound, events connected and registry states applied. The comparison pass already runs here while
// the tray icon and the separate windows are still null, which is why it tests those pointers.
Hauptfenster::Hauptfenster(Sudlino& logik, QWidget* eltern)
    : QWidget(eltern,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      logik_(logik),
      sicht_(logik.fenster()) {
    // The font is set in pixels, not points, so that text keeps its proportion to the pixel
    // coordinates of the layout whatever the screen's resolution.
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    setFont(schrift);
    setFixedSize(Breite, Hoehe);
    setWindowTitle(QStringLiteral("Sudlino"));
    move(sicht_.fensterlage().links, sicht_.fensterlage().oben);

    baueSeiten();
    Aufbau a(tafel_);
    baueRandbereich(a, this);
    baueSpeicherfehler(a);

    felderBinden();
    // This reaches just the controls built so far; those of later pages are connected in
    // seiteBauen.
    tafel_.fuerAlle([this](Steuer n, Steuerelement& e) { ereignisseVerbinden(n, e); });
    einstellungswidgets_ = sammleEinstellungswidgets(this);
    registerFolgen();
    abgleichen();

    // The settings may have been read with another scale before the window existed.
    const Fenstergroesse& g = sicht_.einstellungsseiten().fenstergroesse;
    // Contents were laid out at the reference size, so a differing stored size is caught up here
    // in one step. With the reference width of 985, a stored width of 1477 gives 149.9, rounded to
    // 150, hence a scale of 1.5.
    if (g.breite != Fenstergroesse::Breite || g.hoehe != Fenstergroesse::Hoehe) {
        skala_ = std::round(g.breite * 100.0 / Fenstergroesse::Breite) / 100.0;
        inhaltSkalieren(this, skala_);
        aussengroesseSetzen();
    } else {
        aussengroesse_ = QSize(g.breite, g.hoehe);
    }
    // Later size changes arrive as a factor relative to the present scale; the callback is set
    // after the step above so that it starts from a settled skala_.
    sicht_.einstellungsseiten().fenstergroesse.geaendert = [this] { groesseFolgen(); };
    sicht_.dialogplatzierung().verschieben = [](int links, int oben) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<QFileDialog*>(w) || qobject_cast<QPrintDialog*>(w))) w->move(links, oben);
    };
    funktionsdialog_ = std::make_unique<QtFunktionsdialog>(logik_, this);
    zeitstartfenster_ = std::make_unique<QtZeitstartfenster>(sicht_.zeitstart(), sicht_.meldungen(), this);
    multistartfenster_ = std::make_unique<QtMultistartfenster>(sicht_.multistart(), sicht_.meldungen(), this);
    tray_ = new QSystemTrayIcon(this);
    tray_->setObjectName(QStringLiteral("Tray"));
    // A click on it brings the window back, from behind others or minimised.
    connect(tray_, &QSystemTrayIcon::activated, this, [this] {
        showNormal();
        raise();
        activateWindow();
    });
    // The tray icon exists by now, so this call gives it a picture and tooltip before it is shown;
    // the earlier one through abgleichen could set no more than the title.
    leistenAbgleichen();
    if (QSystemTrayIcon::isSystemTrayAvailable()) tray_->show();
}

// Title bar and tray icon follow the process: both are what the taskbar and the panel show.
void Hauptfenster::leistenAbgleichen() {
    const QString titel = qtext(titelleiste(sicht_.anzeige(), sicht_.prozesszustand()));
    if (windowTitle() != titel) setWindowTitle(titel);
    if (!tray_) return;
    const QString tipp = qtext(sicht_.taskleistentitel());
    if (tray_->toolTip() != tipp) tray_->setToolTip(tipp);
    const std::string bild = traybild(sicht_.anzeige(), sicht_.prozesszustand());
    // The picture is loaded again only when its name changes. The test for a null icon forces the
    // first assignment even if the name equals the initially empty traybild_.
    if (bild == traybild_ && !tray_->icon().isNull()) return;
    traybild_ = bild;
    QPixmap p;
    // An empty name or a picture that fails to load falls back to the application icon. The name
    // has been remembered already, so a failed load is not repeated on each pass once an icon is
    // set.
    if (bild.empty() || !p.load(QString::fromStdString(sicht_.installation().pfad(bild).string())))
        tray_->setIcon(QApplication::windowIcon());
    else
        tray_->setIcon(QIcon(p));
}

Hauptfenster::~Hauptfenster() { loslassen(); }

// Cuts the ties by which the logic could still call into this window; the destructor runs it as
// well. The size callback becomes an empty function rather than null, so it can still be called
// without effect.
void Hauptfenster::loslassen() {
    sicht_.einstellungsseiten().fenstergroesse.geaendert = [] {};
    sicht_.dialogplatzierung().verschieben = nullptr;
    sicht_.anzeige().geaendert.trennen(beobachtung_);
}

// Adds a blank page for each entry of Hauptseiten, so that tab index and array index agree, and
// fills just the first. Other methods use the index for both, so the tabs must stay in this order.
void Hauptfenster::baueSeiten() {
    Aufbau a(tafel_);
    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("PageControl1"));
    seiten_->setGeometry(8, 8, 777, 617);
    for (const auto& s : Hauptseiten) {
        auto* seite = new QWidget;
        seiten_->addTab(seite, QString::fromUtf8(s.titel.data(), static_cast<qsizetype>(s.titel.size())));
        a.eintragen(s.name, seite, Art::Seite, seiten_);
    }
    baueSeiteBrauprozess(a, seiten_->widget(0));
    gebaut_.assign(Hauptseiten.size(), false);
    gebaut_[0] = true;
    seiten_->setCurrentIndex(0);
    // Connected after the first page has been selected, so that building the window is not
    // reported to the logic as a choice of page. The page is built before the logic hears of it,
    // and the comparison pass then fills its fields. An index of -1 fails both range checks.
    connect(seiten_, &QTabWidget::currentChanged, this, [this](int i) {
        seiteBauen(i);
        if (static_cast<size_t>(i) < Hauptseiten.size()) logik_.hauptseiteGewaehlt(Hauptseiten[static_cast<size_t>(i)].name);
        abgleichen();
    });
}

// Built at the reference size in the reference font, then scaled like the rest of the
// window; its controls then follow the registry and the settings like the others.
void Hauptfenster::seiteBauen(int index) {
    // Calls with an index out of range or for a page already built do nothing, so callers need not
    // check first.
    if (index < 0 || static_cast<size_t>(index) >= gebaut_.size() || gebaut_[static_cast<size_t>(index)]) return;
    // Marked before the work begins, so a nested call for the same page cannot build it twice.
    gebaut_[static_cast<size_t>(index)] = true;
    QWidget* seite = seiten_->widget(index);
    // The window's own font may be scaled already. Were the page to inherit it, the scaling below
    // would enlarge the text a second time.
    QFont referenz(QStringLiteral("Arial"));
    referenz.setPixelSize(12);
    seite->setFont(referenz);
    Aufbau a(tafel_);
    const Steuer name = Hauptseiten[static_cast<size_t>(index)].name;
    if (name == Steuer::TabSheet2)
        logseite_ = new SeiteLogAuswertung(seite, a, sicht_.logansicht(), sicht_.anzeige(), sicht_.installation());
    else if (name == Steuer::TabSheet3) baueEinstellungsseite(seite, logik_);
    else if (name == Steuer::TabSheet8) baueSeiteArduino(a, seite);
    else if (name == Steuer::TabSheet6) baueSeiteHilfe(a, seite);
    else if (name == Steuer::TabSheetKBH) new SeiteKbh(a, seite, logik_);
    else return;
    // Made below a page already on screen: Qt shows them only when told to.
    for (auto* k : seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!k->testAttribute(Qt::WA_WState_ExplicitShowHide)) k->show();
    inhaltSkalieren(seite, skala_);
    // The builder used here lists just the controls this page registered, so those of other pages
    // are not connected twice. Each listed control has a table entry, which the dereference relies
    // on.
    for (const Steuer s : a.eingetragen()) {
        Steuerelement& e = *tafel_.finde(s);
        ereignisseVerbinden(s, e);
        // Registry changes made before the page existed found no widget; they are caught up here.
        // Controls without a set state keep their design look.
        if (sicht_.anzeige().gesetzt(s)) zustandAnwenden(e, sicht_.anzeige().zustand(s), sicht_.installation());
    }
    // Collected anew over the whole window, because the new page may have added settings widgets,
    // which then need their current values.
    einstellungswidgets_ = sammleEinstellungswidgets(this);
    gleicheEinstellungenAb(einstellungswidgets_, logik_);
}

// Builds without switching tabs, so the logic is not told of a page selection.
void Hauptfenster::alleSeitenBauen() {
    for (size_t i = 0; i < gebaut_.size(); ++i) seiteBauen(static_cast<int>(i));
}

void Hauptfenster::baueSeiteArduino(Aufbau& a, QWidget* seite) {
    auto* m = memo(a, seite, Steuer::Memo1, {8, 16, 265, 561});
    // From here on abgleichen also updates the protocol view; before that the pointer is null.
    arduinoprotokoll_ = std::make_unique<Arduinoprotokollansicht>(*m, sicht_.arduino().protokoll());
    baueArduinoseite(seite, logik_);
}

void Hauptfenster::baueSeiteHilfe(Aufbau& a, QWidget* seite) {
    hilfe_ = new QTextBrowser(seite);
    hilfe_->setGeometry(8, 8, 745, 561);
    // The browser must not follow links by itself: each click goes through hilfeVerweis, which
    // decides between the help and the web.
    hilfe_->setOpenLinks(false);
    a.eintragen(Steuer::WebBrowser1, hilfe_, Art::Panel);
    connect(hilfe_, &QTextBrowser::anchorClicked, this, [this](const QUrl& ziel) { hilfeVerweis(ziel); });
    const std::filesystem::path datei = sicht_.installation().pfad("Help\\Help.html");
    const QString pfad = QString::fromStdString(datei.string());
    if (QFileInfo::exists(pfad)) hilfe_->setSource(QUrl::fromLocalFile(pfad));
    else hilfe_->setPlainText(QStringLiteral("Die Hilfe fehlt: ") + pfad);

    auto* ergebnis = memo(a, seite, Steuer::Memo2, {8, 571, 745, 17});
    // The field is just 17 pixels high, so scroll bars or the default document margin would leave
    // no room for its one line.
    ergebnis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ergebnis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ergebnis->document()->setDocumentMargin(1);
}

// Web links go to the browser; pages and anchors of the help itself are followed here.
void Hauptfenster::hilfeVerweis(const QUrl& ziel) {
    // Relative links and bare anchors are completed from the page now shown; an anchor thus yields
    // the same address with a fragment.
    const QUrl voll = hilfe_->source().resolved(ziel);
    const QString suffix = QFileInfo(voll.path()).suffix().toLower();
    if (voll.isLocalFile() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))) {
        // Compared without fragments: a link within the shown page just scrolls, and one to
        // another help page loads it.
        if (voll.adjusted(QUrl::RemoveFragment) == hilfe_->source().adjusted(QUrl::RemoveFragment))
            hilfe_->scrollToAnchor(voll.fragment());
        else
            hilfe_->setSource(voll);
        return;
    }
    // Only web pages leave the program: a link to a local file or script is never started.
    const QString schema = voll.scheme().toLower();
    if (schema == QLatin1String("http") || schema == QLatin1String("https"))
        sicht_.programmhaken().seiteOeffnen(voll.toString().toStdString());
}

// Over the free right end of the page tabs, so it is seen on every page; it grows down
// with the reasons it carries (one line each, see warnfeldAnpassen).
void Hauptfenster::baueSpeicherfehler(Aufbau& a) {
    // Needs the finished tab widget. With tabs 500 wide the label starts at 8 + 500 + 8 = 516 and
    // ends at 969, thus 453 wide.
    const int links = seiten_->x() + seiten_->tabBar()->sizeHint().width() + 8;
    const int rechts = Breite - 8;
    auto* l = a.label(this, Einstellungssicherung::Fehlerfeld, {links, 6, rechts - links, 24}, {}, Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(10);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::Window, Qt::red);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    l->hide();
    // The label overlaps the tab widget, so it has to lie on top of it.
    l->raise();
}

// Keeps the width and takes the height the wrapped text needs, but at least 22 pixels. The text
// must be set before, as the height is computed from it.
void Hauptfenster::warnfeldAnpassen(QLabel* l) {
    l->resize(l->width(), std::max(22, l->heightForWidth(l->width())));
}

void Hauptfenster::groesseFolgen() {
    // The font is copied before the contents are scaled and then multiplied once, so the result
    // does not depend on what inhaltSkalieren does to the window's own font.
    QFont f = font();
    const double faktor = sicht_.einstellungsseiten().fenstergroesse.inhaltsfaktor;
    inhaltSkalieren(this, faktor);
    // Factors accumulate: 1.5 followed by 0.8 leaves 1.2, which seiteBauen applies to pages built
    // later. A factor of zero or less leaves the scale and the window font as they are.
    if (faktor > 0) skala_ *= faktor;
    if (f.pixelSize() > 0 && faktor > 0) f.setPixelSize(qMax(1, qRound(f.pixelSize() * faktor)));
    setFont(f);
    aussengroesseSetzen();
    update();
}

// The client area keeps the share of the outer size it has under the reference frame,
// so the scaled contents fill it on every platform, whatever frame it draws.
void Hauptfenster::aussengroesseSetzen() {
    const Fenstergroesse& g = sicht_.einstellungsseiten().fenstergroesse;
    aussengroesse_ = QSize(g.breite, g.hoehe);
    // An outer size of 1477 × 995 gives a client area of 1469 × 964.
    setFixedSize(aussengroesse_ - Referenzrand);
}

QWidget* Hauptfenster::steuerelement(Steuer s) const {
    const Steuerelement* e = tafel_.finde(s);
    return e ? e->widget : nullptr;
}

QWidget* Hauptfenster::steuerelement(std::string_view name) const {
    const auto s = steuerNachName(name);
    return s ? steuerelement(*s) : nullptr;
}

// The object name alone is not enough, since another object may bear the same one; the object must
// also be the widget registered under it.
std::optional<Steuer> Hauptfenster::steuerVon(QObject* objekt) const {
    const auto s = steuerNachName(objekt->objectName().toStdString());
    if (!s || steuerelement(*s) != objekt) return std::nullopt;
    return s;
}

const Steuerelement* Hauptfenster::eintrag(QObject* objekt) const {
    const auto s = steuerVon(objekt);
    return s ? tafel_.finde(*s) : nullptr;
}

void Hauptfenster::registerFolgen() {
    auto anwenden = [this](Steuer name, const Steuerzustand& z) {
        // The window and the taskbar entry are handled by hand, before the table is searched.
        if (name == Steuer::Hauptfenster) {
            const QColor c = farbeAufloesen(z.farbe, QApplication::palette());
            QPalette pal = palette();
            // A registry colour that stands for none is invalid and falls back to the
            // application's window colour.
            pal.setColor(QPalette::Window, c.isValid() ? c : QApplication::palette().color(QPalette::Window));
            setPalette(pal);
            setAutoFillBackground(true);
            setEnabled(z.aktiv);
        } else if (name == Steuer::Taskleiste) {
            setWindowIconText(qtext(z.text));
        }
        if (name == Steuer::Hauptfenster || name == Steuer::Taskleiste) {
            leistenAbgleichen();
        } else if (Steuerelement* e = tafel_.finde(name)) {
            zustandAnwenden(*e, z, sicht_.installation());
            if (name == Einstellungssicherung::Fehlerfeld) warnfeldAnpassen(static_cast<QLabel*>(e->widget));
        } else {
            // Names absent from the table are offered to the settings widgets.
            einstellungszustandAnwenden(einstellungswidgets_, name, z);
        }
    };
    // Existing states are applied first, then changes are observed with the same function. The
    // returned number is what loslassen needs to disconnect.
    sicht_.anzeige().fuerAlle(anwenden);
    beobachtung_ = sicht_.anzeige().geaendert.verbinden(anwenden);
}

void Hauptfenster::felderBinden() {
    using A = Feldbindung::Art;
    const auto& felder = sicht_.felder();
    feldwerte_.resize(felder.size());
    for (size_t i = 0; i < felder.size(); ++i) {
        const Feldbindung& f = felder[i];
        Steuerelement* e = tafel_.finde(f.name);
        if (!e) continue;
        // Marks the text as owned by the model, so it is not to be taken from the registry.
        e->gebunden = true;
        QWidget* w = e->widget;
        // The handlers keep this pointer, so the field list must not move its elements while the
        // window is in use.
        const Feldbindung* fb = &f;
        if (f.art == A::Text) {
            // The model may keep another text than the one typed ("0" for an emptied field
            // while brewing), and a check on leaving may give back the shown one: the field
            // is compared anew.
            if (auto* e = qobject_cast<QLineEdit*>(w))
                connect(e, &QLineEdit::textEdited, this, [this, fb, i](const QString& t) {
                    // The signal used reports typing only, not setText, so writing the model's
                    // answer back into the field does not start a loop.
                    fb->schreiben(t.toStdString());
                    feldwerte_[i].reset();
                    feldAbgleichen(*fb, feldwerte_[i]);
                });
        } else if (f.art == A::Auswahl) {
            if (auto* c = qobject_cast<QComboBox*>(w))
                connect(c, &QComboBox::activated, this, [this, fb](int i) {
                    // The model stores the choice as the index in text form. The signal used fires
                    // on the user's choice, not when the index is set by program.
                    fb->schreiben(ganzzahlText(i));
                    abgleichen();
                });
        }
        // Flags are written by the click handler, before the click is forwarded.
    }
}

void Hauptfenster::ereignisseVerbinden(Steuer n, Steuerelement& s) {
    {
        s.widget->installEventFilter(this);
        if (auto* k = qobject_cast<QAbstractButton*>(s.widget)) {
            connect(k, &QAbstractButton::clicked, this, [this, n](bool an) {
                // A bound flag is written before the click is passed on, so the logic already sees
                // the new state while handling it.
                if (const auto* f = sicht_.feld(n); f && f->art == Feldbindung::Art::Flag) f->schreiben(an ? "1" : "0");
                logik_.klick(n);
                abgleichen();
            });
        } else if (auto* r = qobject_cast<QSlider*>(s.widget)) {
            // This signal covers keyboard and wheel as well as dragging.
            connect(r, &QSlider::valueChanged, this, [this, n](int p) {
                logik_.positionGeaendert(n, p);
                abgleichen();
            });
        } else if (s.art == Art::AufAb) {
            // The cast relies on Art::AufAb being registered for AufAb widgets alone.
            static_cast<AufAb*>(s.widget)->geaendert = [this, n](int p) {
                logik_.positionGeaendert(n, p);
                abgleichen();
            };
        }
    }
}

// Brings one widget up to its model value. An empty zuletzt matches no value and so forces a
// comparison: if a field is emptied and the model answers "0", the field shows "0" even when that
// was the last value shown.
void Hauptfenster::feldAbgleichen(const Feldbindung& f, std::optional<std::string>& zuletzt) {
    std::string wert = f.lesen();
    // The widget holds what it showed last, unless the brewer's edit went to the model.
    if (zuletzt == wert) return;
    QWidget* w = steuerelement(f.name);
    // Leaves before the value is remembered, so a field whose page is built later is still filled
    // by the next pass.
    if (!w) return;
    zuletzt = wert;
    switch (f.art) {
        case Feldbindung::Art::Text: {
            auto* e = static_cast<QLineEdit*>(w);
            const QString t = qtext(wert);
            // Setting equal text would needlessly move the cursor to the end while the brewer is
            // typing.
            if (e->text() != t) e->setText(t);
            break;
        }
        case Feldbindung::Art::Flag: {
            auto* k = static_cast<QCheckBox*>(w);
            if (k->isChecked() != (wert == "1")) {
                // The change comes from the model, so the widget's signals are held back.
                const QSignalBlocker sperre(k);
                k->setChecked(wert == "1");
            }
            break;
        }
        case Feldbindung::Art::Auswahl: {
            auto* c = static_cast<QComboBox*>(w);
            // Text that is no number gives -1, which selects nothing; so does an index past the
            // end, such as 7 in a list of five.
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
    const auto& felder = sicht_.felder();
    // Remembered values are matched to fields by index, so both lists need the same length.
    feldwerte_.resize(felder.size());
    for (size_t i = 0; i < felder.size(); ++i) feldAbgleichen(felder[i], feldwerte_[i]);
    einstellungswerteAbgleichen(einstellungswidgets_, logik_);
    if (multistartfenster_) multistartfenster_->folgen();
    if (arduinoprotokoll_) arduinoprotokoll_->abgleichen();
    leistenAbgleichen();  // a start or a brewer call changes them without a new text
}

bool Hauptfenster::hinweisZeigen(QObject* objekt, QEvent* e) {
    const Steuerelement* s = eintrag(objekt);
    // Returning false lets the event go on to the widget as usual.
    if (!s || s->hinweis.isEmpty()) return false;
    auto* h = static_cast<QHelpEvent*>(e);
    QString text = s->hinweis;
    text.remove(QLatin1Char('\r'));
    // The duration counts the hint as stored, carriage returns included: 40 characters stay for
    // 2000 ms.
    QToolTip::showText(h->globalPos(), text, s->widget, {}, hinweisDauer(s->hinweis));
    return true;
}

bool Hauptfenster::eventFilter(QObject* objekt, QEvent* e) {
    switch (e->type()) {
        case QEvent::ToolTip: return hinweisZeigen(objekt, e);
        case QEvent::MouseButtonDblClick:
            if (const auto* s = eintrag(objekt); s && s->art == Art::Bild) {
                // An entry was found for this object, so steuerVon has a value here.
                logik_.doppelklick(*steuerVon(objekt));
                abgleichen();
            }
            break;
        case QEvent::FocusOut: {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            // Switching to another window or opening a popup takes the focus only for a while and
            // does not count as leaving the field.
            if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) break;
            if (const auto* s = eintrag(objekt); s && s->art == Art::Feld) {
                logik_.feldVerlassen(*steuerVon(objekt));
                abgleichen();
            }
            break;
        }
        case QEvent::KeyPress: {
            // Enter in a field moves on to the next control instead of reaching a default button.
            const int taste = static_cast<QKeyEvent*>(e)->key();
            if (const auto* s = eintrag(objekt);
                s && s->art == Art::Feld && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
                // Moving the focus sends the field a FocusOut, so Enter also runs the check on
                // leaving. Returning true keeps the key from the field and its parents.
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
    // The logic decides first; if it declines, the window and its dialogs stay as they are.
    if (!logik_.beenden()) {
        e->ignore();
        return;
    }
    // A function-name dialog still open would keep the program running without its window.
    if (funktionsdialog_) funktionsdialog_->hide();
    if (zeitstartfenster_) zeitstartfenster_->hide();
    if (multistartfenster_) multistartfenster_->hide();
    e->accept();
}

void Hauptfenster::moveEvent(QMoveEvent* e) {
    // The position is taken with the frame because move() in the constructor also places the
    // frame; with the client position the window would shift a little at each start.
    const QRect rahmen = frameGeometry();
    sicht_.fensterlage().links = rahmen.x();
    sicht_.fensterlage().oben = rahmen.y();
    QWidget::moveEvent(e);
}

}  // namespace sudlino
