/*
 * Builds the settings pages from the table einstellungsfelder() and some hand-placed extras, and
 * keeps their widgets in step with the logic. A user's action writes the value into Einstellungen,
 * tells Sudlino, and in most handlers ends in a sync of the whole window. That sync has two
 * halves: values, skipped while the change counter stands still, and the states in anzeige()
 * (visible, enabled, text, hint). Widgets are found again by object name plus a marker property.
 * The handlers hold references to the logic and to table entries, so both must outlive the
 * widgets.
 */
#include "qt/seiteeinstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <map>
#include <optional>

#include "fern/qrcode.h"
#include "qt/bindung.h"
#include "ui/einstellungsfelder.h"
#include "ui/sudlino.h"
#include "fern/fernzugriff.h"

namespace sudlino {

namespace {

// Marks the widgets this page binds, so the sync leaves the other controls of the window alone.
constexpr const char* Eigenschaft = "sudlinoEinstellung";
constexpr int Zeilenhoehe = 22;

// The length is passed along because a string_view need not end in a zero byte.
QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An empty hint leaves the present tooltip alone, so a hint can be replaced through here but not
// cleared. The duration is computed while the text still has its carriage returns.
void hinweisSetzen(QWidget* w, std::string_view hinweis) {
    if (hinweis.empty()) return;
    QString t = qtext(hinweis);
    w->setToolTipDuration(hinweisDauer(t));
    t.remove(QLatin1Char('\r'));
    w->setToolTip(t);
}

// Sets both things sammleEinstellungswidgets() looks for: the name that maps back to a Steuer and
// the marker. A widget lacking either gets no values or states from the sync.
template <class W>
W* benannt(W* w, Steuer name) {
    w->setObjectName(qtext(sudlino::name(name)));
    w->setProperty(Eigenschaft, true);
    return w;
}

// With a name the label has a state of its own in the sync; without one it can follow its buddy's
// visibility (see sichtbarkeitAbgleichen()).
QLabel* beschriftung(QWidget* eltern, const QString& text, QRect r, std::optional<Steuer> name = {}) {
    auto* l = new QLabel(text, eltern);
    l->setGeometry(r);
    if (name) benannt(l, *name);
    return l;
}

using Orte = std::map<std::string, QWidget*, std::less<>>;

// After every user event: the owner may have changed other settings and the registry.
void nachEreignis(QWidget* w, Sudlino& logik) { gleicheEinstellungenAb(w->window(), logik); }

// Makes the control for one table entry and wires it up. Check boxes, lists and text fields listen
// to signals that come from the user (clicked, activated, textEdited), so values set by the sync
// do not come back as edits. The slider's valueChanged also fires on setValue(), which is why
// wertAbgleichen() blocks it.
QWidget* baueFeld(const Einstellungsfeld& f, QWidget* eltern, Sudlino& logik) {
    const QRect r(f.links, f.oben, f.breite, Zeilenhoehe);
    const Steuer name = f.name;
    switch (f.art) {
        case Feldart::Kaestchen: {
            auto* k = benannt(new QCheckBox(qtext(f.beschriftung), eltern), f.name);
            QObject::connect(k, &QCheckBox::clicked, k, [k, &f, &logik, name](bool an) {
                setzeFeldwert(logik.fenster().einstellungen(), f, an ? "1" : "0");
                // The value is stored first, so the logic already reads the new one. A box for
                // which wertGeaendert() returns false is passed on to klick() instead.
                if (!logik.wertGeaendert(name)) logik.klick(name);
                nachEreignis(k, logik);
            });
            k->setGeometry(r);
            return k;
        }
        case Feldart::Auswahl:
        case Feldart::EditierbareAuswahl: {
            auto* c = benannt(new QComboBox(eltern), f.name);
            // The order matters: for a fixed list the row number is what waehleEintrag() receives
            // and what angezeigterIndex() is compared with.
            for (const auto& e : angezeigteEintraege(f)) c->addItem(QString::fromStdString(e));
            c->setMaxVisibleItems(12);
            if (f.art == Feldart::EditierbareAuswahl) {
                c->setEditable(true);
                // Otherwise Return would add the typed text to the list as a new row.
                c->setInsertPolicy(QComboBox::NoInsert);
                // Typing just stores the text; wertGeaendert() and the sync wait until a row is
                // picked.
                QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [&f, &logik](const QString& t) {
                    setzeFeldwert(logik.fenster().einstellungen(), f, t.toStdString());
                });
                QObject::connect(c, &QComboBox::activated, c, [c, &f, &logik, name](int) {
                    setzeFeldwert(logik.fenster().einstellungen(), f, c->currentText().toStdString());
                    logik.wertGeaendert(name);
                    nachEreignis(c, logik);
                });
            } else {
                QObject::connect(c, &QComboBox::activated, c, [c, &f, &logik, name](int i) {
                    waehleEintrag(logik.fenster().einstellungen(), f, i);
                    logik.wertGeaendert(name);
                    nachEreignis(c, logik);
                });
            }
            c->setGeometry(r);
            return c;
        }
        case Feldart::Feld:
        case Feldart::Passwortfeld: {
            auto* e = benannt(new QLineEdit(eltern), f.name);
            if (f.art == Feldart::Passwortfeld) e->setEchoMode(QLineEdit::Password);
            // No sync while typing: if the stored value reads back differently from what was
            // typed, the sync would replace the text under the cursor. It follows when the field
            // is left or Return is pressed.
            QObject::connect(e, &QLineEdit::textEdited, e, [&f, &logik, name](const QString& t) {
                setzeFeldwert(logik.fenster().einstellungen(), f, t.toStdString());
                logik.wertGeaendert(name);
            });
            QObject::connect(e, &QLineEdit::editingFinished, e, [e, &logik, name] {
                logik.feldVerlassen(name);
                nachEreignis(e, logik);
            });
            e->setGeometry(r);
            return e;
        }
        case Feldart::Schieber: {
            auto* s = benannt(new QSlider(Qt::Horizontal, eltern), f.name);
            // Set before the connect below: raising the minimum to 1 moves the slider from 0 to 1
            // and emits valueChanged, which would report a position nobody chose.
            s->setRange(1, 10);
            // The default page step of 10 would jump from one end to the other with a single click
            // beside the handle.
            s->setPageStep(1);
            s->setTickPosition(QSlider::TicksBelow);
            QObject::connect(s, &QSlider::valueChanged, s, [s, &logik, name](int p) {
                logik.positionGeaendert(name, p);
                nachEreignis(s, logik);
            });
            s->setGeometry(f.links, f.oben - 2, f.breite, Zeilenhoehe + 4);
            return s;
        }
    }
    return nullptr;
}

// Every field whose place is one of `orte`, with its label.
void baueFelder(const Orte& orte, Sudlino& logik) {
    // Entries whose place is not in the map are skipped, so one table serves both the settings
    // page and the Arduino page. A place is a tab title, a group's control name or the key the
    // caller gives.
    for (const auto& f : einstellungsfelder()) {
        const auto it = orte.find(f.ort);
        if (it == orte.end()) continue;
        QWidget* w = baueFeld(f, it->second, logik);
        hinweisSetzen(w, f.hinweis);
        // A check box carries its own text. Other labels run up to 4 pixels before the control:
        // from 8 to a field at 100 leaves 100 - 8 - 4 = 88. The buddy link is what lets an unnamed
        // label vanish together with its control.
        if (f.art != Feldart::Kaestchen && !f.beschriftung.empty())
            beschriftung(it->second, qtext(f.beschriftung),
                         QRect(f.beschriftungLinks, f.oben, f.links - f.beschriftungLinks - 4, Zeilenhoehe),
                         f.beschriftungName)
                ->setBuddy(w);
    }
}

// The titles double as keys in orte, which all tab widgets of the page share, so a title used
// twice would make the later page replace the earlier one. addTab() takes ownership of the pages.
QTabWidget* seitensteuerung(QWidget* eltern, Steuer name, QRect r, std::initializer_list<const char*> titel,
                            Orte& orte) {
    auto* t = benannt(new QTabWidget(eltern), name);
    t->setGeometry(r);
    for (const char* s : titel) {
        auto* seite = new QWidget;
        t->addTab(seite, QString::fromUtf8(s));
        orte[s] = seite;
    }
    return t;
}

// A page that holds more than its tab shows scrolls; its controls keep their places.
void rollbar(QTabWidget* t, const char* titel, int hoehe, Orte& orte) {
    // removeTab() does not delete the page, so it can move into the scroll area, which then owns
    // it. orte keeps pointing at the inner widget, and fields built later land inside the
    // scrolling part. The tab widget needs its geometry beforehand, as the width is derived from
    // it: 449 - 24 = 425.
    QWidget* innen = orte.at(titel);
    const int i = t->indexOf(innen);
    t->removeTab(i);
    innen->setFixedSize(t->width() - 24, hoehe);
    auto* flaeche = new QScrollArea;
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidget(innen);
    t->insertTab(i, flaeche, QString::fromUtf8(titel));
}

// Filed under the control name, not the title, so a group's fields are looked up as "GroupBox6",
// for example.
QGroupBox* gruppe(QWidget* eltern, Steuer name, QRect r, const char* titel, Orte& orte) {
    auto* g = benannt(new QGroupBox(QString::fromUtf8(titel), eltern), name);
    g->setGeometry(r);
    orte[std::string(sudlino::name(name))] = g;
    return g;
}

// hinweis may be "" for no tooltip but not null, since it is turned into a string_view.
QPushButton* knopf(QWidget* eltern, Steuer n, QRect r, const char* text, const char* hinweis, Sudlino& logik) {
    auto* k = benannt(new QPushButton(QString::fromUtf8(text), eltern), n);
    k->setGeometry(r);
    hinweisSetzen(k, hinweis);
    QObject::connect(k, &QPushButton::clicked, k, [k, n, &logik] {
        logik.klick(n);
        nachEreignis(k, logik);
    });
    return k;
}

// Named but deliberately without the marker: the sync passes it by, and it keeps the text given
// here.
QLineEdit* festesFeld(QWidget* eltern, Steuer name, QRect r, const char* text) {
    auto* e = new QLineEdit(QString::fromUtf8(text), eltern);
    e->setObjectName(qtext(sudlino::name(name)));
    e->setReadOnly(true);
    e->setGeometry(r);
    return e;
}

// The QR code of the phone page's address, black on white with its quiet zone of four
// modules, as large as whole modules fit into `seite` pixels.
QPixmap qrBild(const std::string& text, int seite) {
    QPixmap bild(seite, seite);
    bild.fill(Qt::white);
    // An empty address, or a matrix that comes back empty, leaves a plain white picture.
    const Qrmatrix m = text.empty() ? Qrmatrix{} : qrcode(text);
    if (m.empty()) return bild;
    const int n = static_cast<int>(m.size());
    // The 8 is the quiet zone on both sides. For 29 modules in 190 pixels: 190 / 37 = 5 pixels a
    // module, and a margin of (190 - 145) / 2 = 22, at least the 20 that four modules need. Even
    // the largest QR code, 177 modules, still gets 190 / 185 = 1.
    const int modul = std::max(1, seite / (n + 8));
    const int rand = (seite - modul * n) / 2;
    QPainter p(&bild);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (m[static_cast<size_t>(y)][static_cast<size_t>(x)])
                p.fillRect(rand + x * modul, rand + y * modul, modul, modul, Qt::black);
    return bild;
}

// The page "Fernzugriff": the address with the token as text and as a QR code.
void baueFernzugriff(QWidget* seite, Sudlino& logik) {
    auto* adresse = beschriftung(seite, {}, {8, 222, 432, Zeilenhoehe}, Steuer::LabelFernAdresse);
    adresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* qr = beschriftung(seite, {}, {250, 4, 190, 190}, Steuer::ImageFernQR);
    qr->setToolTip(QStringLiteral("Mit dem Telefon scannen: öffnet die Brauseite"));
    // The first picture is drawn by hand; the subscription below brings later addresses.
    qr->setPixmap(qrBild(logik.fenster().fernzugriff().adresse(), qr->width()));
    const auto verbindung = logik.fenster().fernzugriff().adresseGeaendert.verbinden(
        [qr](const std::string& text) { qr->setPixmap(qrBild(text, qr->width())); });
    // The subscription captures the bare label pointer, so it must end with the label, or the next
    // address would be drawn into a deleted widget. The logic has to be alive at that moment.
    QObject::connect(qr, &QObject::destroyed, [&logik, verbindung] {
        logik.fenster().fernzugriff().adresseGeaendert.trennen(verbindung);
    });
}

// Column headings, units and the fixed frame of the pulse stages.
void baueBeiwerk(const Orte& o, Sudlino& logik) {
    // at() throws std::out_of_range for an unknown key, so the strings here must match the tab
    // titles and group names of baueEinstellungsseite() exactly.
    baueFernzugriff(o.at("Fernzugriff"), logik);
    QWidget* puls = o.at("Puls / Gradient");
    beschriftung(puls, QStringLiteral("K / min."), {215, 78, 60, Zeilenhoehe});
    beschriftung(puls, QStringLiteral("bis °C"), {70, 104, 55, Zeilenhoehe});
    beschriftung(puls, QStringLiteral("Puls (s)"), {130, 104, 65, Zeilenhoehe});
    beschriftung(puls, QStringLiteral("Pause (s)"), {200, 104, 70, Zeilenhoehe});
    beschriftung(puls, QStringLiteral("Stufe 5:"), {8, 222, 58, Zeilenhoehe});
    festesFeld(puls, Steuer::Edit87, {70, 222, 40, Zeilenhoehe}, "100");
    // Lies on the same spot as the heading "bis °C". Being unmarked, it is not shown again by the
    // sync.
    festesFeld(puls, Steuer::Edit88, {70, 104, 40, Zeilenhoehe}, "0")->hide();

    QWidget* kurven = o.at("GroupBox6");
    beschriftung(kurven, QStringLiteral("K / min."), {175, 22, 60, Zeilenhoehe});
    beschriftung(kurven, QStringLiteral("K / min."), {175, 48, 60, Zeilenhoehe});
    beschriftung(kurven, QStringLiteral("°C"), {175, 74, 60, Zeilenhoehe});

    for (const char* seite : {"USB-Relais", "LPT-Relais"}) {
        beschriftung(o.at(seite), QStringLiteral("Relais"), {330, 34, 50, Zeilenhoehe});
        beschriftung(o.at(seite), QStringLiteral("Code"), {386, 34, 55, Zeilenhoehe});
    }
    // One label for three columns: the runs of spaces place the headings, so changing a word or
    // the font shifts those after it.
    beschriftung(o.at("WLAN-Relais"),
                 QStringLiteral(" IP-Adresse:                User-Name:    Passwort:"), {100, 34, 270, Zeilenhoehe});
    beschriftung(o.at("WLAN-Relais"), QStringLiteral("Typ:"), {354, 34, 60, Zeilenhoehe});
    beschriftung(o.at("WLAN-Relais"), QStringLiteral("Sekunden"), {204, 172, 80, Zeilenhoehe});
    beschriftung(o.at("WLAN-Relais"), QStringLiteral("Sekunden"), {204, 198, 80, Zeilenhoehe});

    QWidget* pid = o.at("PID");
    knopf(pid, Steuer::ButtonPidSelbst, {8, 190, 150, 24}, "Selbst einstellen",
          "Heizt auf die erste Rast und lässt den Kessel einige Male um sie schwingen;\r\n"
          "daraus Verstärkung, Nachstell- und Vorhaltezeit. Stop bricht ab.",
          logik);
    // Starts empty and gets its text from the state in anzeige(). An empty state text does not
    // wipe it, so the last message stays.
    auto* stand = beschriftung(pid, {}, {8, 218, 270, 38}, Steuer::LabelPidSelbst);
    stand->setWordWrap(true);
    stand->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    knopf(o.at("USB-Relais"), Steuer::Button21, {8, 116, 182, 24}, "Relaiskarte neu initialisieren", "", logik);

    QWidget* textdatei = o.at("GroupBox5");
    knopf(textdatei, Steuer::Button26, {8, 46, 230, 24}, "Digitemp.bat starten", "Startet die zugeordnete Batch-Datei.",
          logik);
    knopf(textdatei, Steuer::Button27, {8, 70, 230, 24}, "Digitemp_variabel.bat starten",
          "Startet die zugeordnete Batch-Datei.", logik);
    knopf(textdatei, Steuer::Button28, {8, 94, 230, 24}, "Externe_Sensorsoftware.bat starten",
          "Startet die zugeordnete Batch-Datei.", logik);
}

// Writes only on a difference; in an editable box, setting the same text again would move the
// cursor while the user types.
void comboAbgleichen(QComboBox* c, const Einstellungsfeld& f, const Einstellungen& einst) {
    const QSignalBlocker sperre(c);
    if (c->isEditable()) {
        const QString t = QString::fromStdString(feldwert(einst, f));
        if (c->currentText() != t) c->setCurrentText(t);
    } else {
        const int i = angezeigterIndex(einst, f);
        if (c->currentIndex() != i) c->setCurrentIndex(i);
    }
}

// Goes by the widget's class, not by the entry's kind. The line edit needs no blocker, since
// setText() emits neither textEdited nor editingFinished. The slider does: its handler would call
// the logic and start another sync inside this one.
void wertAbgleichen(QWidget* w, const Einstellungsfeld& f, const Einstellungen& einst) {
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
        const QSignalBlocker sperre(k);
        k->setChecked(einst.flag(f.zeile));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        comboAbgleichen(c, f, einst);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString t = QString::fromStdString(feldwert(einst, f));
        if (e->text() != t) e->setText(t);
    } else if (auto* s = qobject_cast<QSlider*>(w)) {
        const QSignalBlocker sperre(s);
        s->setValue(einst.position(f.zeile));
    }
}

// A label without a name of its own comes and goes with its control.
void sichtbarkeitAbgleichen(QWidget* w, bool sichtbar) {
    // Looks among the direct children of the same parent, where baueFelder() puts the label. A
    // label with an object name is left out because its own state decides.
    w->setVisible(sichtbar);
    for (auto* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == w && l->objectName().isEmpty()) l->setVisible(sichtbar);
}

void zustandAbgleichen(QWidget* w, const Steuerzustand& z) {
    // Hidden and wanted visible, or shown and wanted hidden, are the two cases where these flags
    // are equal. isHidden() tells what was set on the widget itself; isVisible() would also be
    // false for everything on a tab that is not in front.
    if (w->isHidden() == z.sichtbar) sichtbarkeitAbgleichen(w, z.sichtbar);
    w->setEnabled(z.aktiv);
    // An empty text means "leave as it is". Widgets that are neither label nor button ignore the
    // text: for PageControl2 it holds the title of the front tab.
    if (!z.text.empty()) {
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(QString::fromStdString(z.text));
        else if (auto* k = qobject_cast<QAbstractButton*>(w)) k->setText(QString::fromStdString(z.text));
    }
    if (!z.hinweis.empty()) hinweisSetzen(w, z.hinweis);
}

// Renames the rows in place instead of refilling the lists, so the selected index survives. The
// shorter of list and names sets the limit.
void funktionslistenAbgleichen(const QList<QComboBox*>& listen, const Einstellungen& einst) {
    const auto namen = zusatzfunktionsliste(einst);
    for (auto* c : listen) {
        for (int i = 0; i < c->count() && i < static_cast<int>(namen.size()); ++i) {
            const QString t = QString::fromStdString(namen[static_cast<size_t>(i)]);
            if (c->itemText(i) != t) c->setItemText(i, t);
        }
    }
}

}  // namespace

// The order counts: tabs and groups fill orte first, because baueFelder() silently skips a field
// whose place is missing and baueBeiwerk() throws. The sync at the end gives the finished widgets
// their first values and states.
void baueEinstellungsseite(QWidget* seite, Sudlino& logik) {
    Orte orte;
    auto* pc2 = seitensteuerung(seite, Steuer::PageControl2, {8, 5, 449, 172},
                                {"Basisparameter", "Optik", "Rührwerk", "Überwachung", "Erweiterte Parameter"}, orte);
    auto* pc3 = seitensteuerung(seite, Steuer::PageControl3, {8, 184, 449, 265},
                                {"USB-Relais", "LPT-Relais", "WLAN-Relais", "Batch-Datei", "Arduino", "Fernzugriff"}, orte);
    rollbar(pc3, "Fernzugriff", 520, orte);
    seitensteuerung(seite, Steuer::PageControl4, {472, 5, 289, 285}, {"Puls / Gradient", "Hysterese", "PID"}, orte);
    gruppe(seite, Steuer::GroupBox6, {472, 303, 289, 100}, "Heiz- und Kühlkurven-Information", orte);
    gruppe(seite, Steuer::GroupBox5, {8, 456, 753, 121}, "Temperaturmessung über Textdatei", orte);
    // Shares its rectangle with GroupBox5 and starts hidden; as a marked widget it can be shown
    // through its state.
    gruppe(seite, Steuer::GroupBox9, {8, 456, 753, 121}, "Digitemp Steuerung", orte)->hide();
    knopf(seite, Steuer::Button2, {472, 415, 130, 28}, "Zurücksetzen", "", logik);
    baueFelder(orte, logik);
    baueBeiwerk(orte, logik);

    // Five titles in 449 pixels: narrower tabs instead of scroll arrows.
    // Any tab rule in a style sheet drops the style's own tab look, so the whole tab is drawn here.
    pc2->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 5px; border: 1px solid #a0a0a0; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e4e4; margin-right: -1px; }"
        "QTabBar::tab:selected { background: palette(window); }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    pc2->setCurrentIndex(0);
    // The page change is connected just below, so the starting page is entered by hand and
    // building the page triggers no seitenwechsel().
    logik.fenster().anzeige().setzeText(Steuer::PageControl2, "Basisparameter");
    QObject::connect(pc2, &QTabWidget::currentChanged, pc2, [pc2, &logik](int i) {
        const std::string titel = pc2->tabText(i).toStdString();
        // The reset runs the page change again with the page in front.
        logik.fenster().anzeige().setzeText(Steuer::PageControl2, titel);
        logik.seitenwechsel(titel);
    });
    gleicheEinstellungenAb(seite, logik);
}

// The map has a single place, so from the whole table just the entries for "TabSheet8" are built.
// The sync covers this page alone; later ones start from the window.
void baueArduinoseite(QWidget* seite, Sudlino& logik) {
    baueFelder({{"TabSheet8", seite}}, logik);
    gleicheEinstellungenAb(seite, logik);
}

// Collects bare pointers, indexed by Steuer, so the result must be gathered anew once widgets are
// added or destroyed. The second pass ignores the marker: boxes listing the extra functions get
// their row names even where this page does not bind them.
Einstellungswidgets sammleEinstellungswidgets(QWidget* wurzel) {
    Einstellungswidgets w;
    for (auto* k : wurzel->findChildren<QWidget*>())
        if (k->property(Eigenschaft).toBool())
            if (const auto s = steuerNachName(k->objectName().toStdString())) w.eigene[index(*s)] = k;
    for (auto* c : wurzel->findChildren<QComboBox*>())
        if (const auto s = steuerNachName(c->objectName().toStdString()); s && istZusatzfunktionsliste(*s))
            w.funktionslisten.append(c);
    return w;
}

// Cheap to call often: while the settings' change counter equals the remembered one, nothing is
// touched. Entries without a widget under this root are skipped.
void einstellungswerteAbgleichen(Einstellungswidgets& widgets, const Sudlino& logik) {
    const Einstellungen& einst = logik.fenster().einstellungen();
    if (widgets.wertestand == einst.aenderungen()) return;
    widgets.wertestand = einst.aenderungen();
    for (const auto& f : einstellungsfelder())
        if (QWidget* w = widgets.eigene[index(f.name)]) wertAbgleichen(w, f, einst);
    funktionslistenAbgleichen(widgets.funktionslisten, einst);
}

// Returns false when the name has no widget here, so the caller can tell that the state was not
// applied.
bool einstellungszustandAnwenden(const Einstellungswidgets& widgets, Steuer name, const Steuerzustand& z) {
    QWidget* w = widgets.eigene[index(name)];
    if (!w) return false;
    zustandAbgleichen(w, z);
    return true;
}

void gleicheEinstellungenAb(Einstellungswidgets& widgets, const Sudlino& logik) {
    // A count the settings do not reach in practice, so the comparison fails and the values are
    // written in any case.
    widgets.wertestand = UINT64_MAX;
    einstellungswerteAbgleichen(widgets, logik);
    logik.fenster().anzeige().fuerAlle(
        [&](Steuer name, const Steuerzustand& z) { einstellungszustandAnwenden(widgets, name, z); });
}

// Searches the whole widget tree on each call. For frequent syncs keep an Einstellungswidgets and
// call einstellungswerteAbgleichen(), which can then skip unchanged values.
void gleicheEinstellungenAb(QWidget* wurzel, const Sudlino& logik) {
    Einstellungswidgets w = sammleEinstellungswidgets(wurzel);
    gleicheEinstellungenAb(w, logik);
}

}  // namespace sudlino
