/*
 * Builds one page of controls and keeps it in step with the state that the logic holds for it. The
 * constructor lays out the selection, the options and the buttons, then subscribes `folgen` to
 * changes and calls it once, so the first state shows without waiting for an event. Choices,
 * scroll positions and typed times go to the logic as they happen. The way back is `folgen`, which
 * reads the whole state and writes it into the widgets without these writes being reported as new
 * input.
 */
#include "qt/seitekbh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "qt/aufbau.h"
#include "ui/sudlino.h"
#include "kbh/kbhseite.h"

namespace sudlino {

namespace {

using S = Steuer;
constexpr int Breite = 769, Hoehe = 589;  // the client area of a page of PageControl1
constexpr int Zeile = 22;
// The left column ends at 456 (16 + 440); the right one starts 16 further on and ends at 755,
// flush with the database field (90 + 665).
constexpr int Rechts = 472;       // left edge of the options and buttons
constexpr int RechtsBreite = 283;

QString qtext(const std::string& s) { return QString::fromStdString(s); }

// Writes only on a difference: `setText` moves the cursor to the end and drops the undo history,
// which would disturb someone typing in Edit91 or Edit92 when the state returns the same text.
void textSetzen(QLineEdit* e, const std::string& text) {
    const QString t = qtext(text);
    if (e->text() != t) e->setText(t);
}

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit* anzeigefeld(Aufbau& a, QWidget* eltern, Steuer name, QRect r) {
    auto* e = a.feld(eltern, name, r);
    e->setReadOnly(true);
    return e;
}

}  // namespace

SeiteKbh::SeiteKbh(Aufbau& a, QWidget* seite, Sudlino& logik)
    : QWidget(seite), logik_(logik), seite_(logik.fenster().kbhseite()) {
    setGeometry(0, 0, Breite, Hoehe);
    baueAuswahl(a);
    baueOptionen(a);
    baueKnoepfe(a);
    // Connected only after all three build methods, because `folgen` uses every widget pointer
    // without a null check.
    verbindung_ = seite_.geaendert.verbinden([this] { folgen(); });
    folgen();
}

// The callback captures `this`, so it must be gone before the page is; `seite_` therefore has to
// outlive the page.
SeiteKbh::~SeiteKbh() { seite_.geaendert.trennen(verbindung_); }

// Database, filter, the brew shown and its mash plan.
void SeiteKbh::baueAuswahl(Aufbau& a) {
    // The order of the entries matters: their index is what the logic receives and what comes back
    // in the state.
    QStringList quellen;
    for (const auto q : Quellentexte) quellen << QString::fromUtf8(q.data(), static_cast<qsizetype>(q.size()));
    a.label(this, {}, {16, 15, 70, Zeile}, QStringLiteral("Quelle"));
    quelle_ = a.auswahl(this, S::ComboBoxQuelle, {90, 15, 160, Zeile}, quellen);
    // `activated` fires for a choice by the user, not for `setCurrentIndex`, so `folgen` cannot
    // trigger it.
    connect(quelle_, &QComboBox::activated, this, [this](int i) { logik_.positionGeaendert(S::ComboBoxQuelle, i); });
    a.knopf(this, S::btnOpen, {266, 12, 190, 28}, QStringLiteral("KBH Datenbank laden"));
    a.label(this, {}, {16, 50, 70, Zeile}, QStringLiteral("Datenbank"));
    datenbank_ = anzeigefeld(a, this, S::Edit90, {90, 50, 665, Zeile});

    a.label(this, {}, {16, 80, 70, Zeile}, QStringLiteral("Filter"));
    QStringList filter;
    for (const auto f : Filtertexte) filter << QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size()));
    filter_ = a.auswahl(this, S::ComboBox43, {90, 80, 130, Zeile}, filter);
    connect(filter_, &QComboBox::activated, this, [this](int i) { logik_.positionGeaendert(S::ComboBox43, i); });

    a.label(this, {}, {236, 80, 64, Zeile}, QStringLiteral("Datensatz"));
    datensatz_ = anzeigefeld(a, this, S::Edit89, {302, 80, 70, Zeile});
    datensatz_->setAlignment(Qt::AlignCenter);
    rollbalken_ = new QScrollBar(Qt::Horizontal, this);
    rollbalken_->setGeometry(378, 80, 78, Zeile);
    // A click beside the thumb moves by one brew, just as an arrow does.
    rollbalken_->setPageStep(1);
    a.eintragen(S::ScrollBar1, rollbalken_, Art::Rollbalken);
    // While the thumb is dragged the brews fly by; the page shows the one it is let go at.
    auto melden = [this] { logik_.positionGeaendert(S::ScrollBar1, rollbalken_->value()); };
    // Arrows, wheel and keys move the value with the slider up and are reported at once. A drag
    // from 3 to 9 is held back here and reported once, as 9, on release.
    connect(rollbalken_, &QScrollBar::valueChanged, this, [this, melden](int) {
        if (!rollbalken_->isSliderDown()) melden();
    });
    connect(rollbalken_, &QScrollBar::sliderReleased, this, melden);

    a.label(this, {}, {16, 110, 70, Zeile}, QStringLiteral("ID"));
    id_ = anzeigefeld(a, this, S::ebID, {90, 110, 70, Zeile});
    a.label(this, {}, {176, 110, 40, Zeile}, QStringLiteral("Name"));
    name_ = anzeigefeld(a, this, S::ebName, {220, 110, 236, Zeile});

    a.label(this, {}, {16, 144, 200, Zeile}, QStringLiteral("Maische-Plan"));
    plan_ = new QPlainTextEdit(this);
    plan_->setGeometry(16, 166, 440, 410);
    plan_->setReadOnly(true);
    plan_->setLineWrapMode(QPlainTextEdit::NoWrap);
    a.eintragen(S::memMaisch, plan_, Art::Memo);
}

void SeiteKbh::baueOptionen(Aufbau& a) {
    ruehrwerkMaischen_ =
        a.kaestchen(this, S::CheckBox44, {Rechts, 80, RechtsBreite, Zeile}, QStringLiteral("Rührwerk beim maischen nutzen"));
    ruehrwerkKochen_ = a.kaestchen(this, S::CheckBox51, {Rechts, 106, RechtsBreite, Zeile},
                                   QStringLiteral("Rührwerk beimHopfenkochen nutzen"));
    a.label(this, {}, {Rechts, 140, 56, Zeile}, QStringLiteral("EIN/AUS"));
    ein_ = a.feld(this, S::Edit91, {Rechts + 58, 140, 50, Zeile}, true);
    a.label(this, {}, {Rechts + 110, 140, 10, Zeile}, QStringLiteral("/"), Qt::AlignCenter);
    aus_ = a.feld(this, S::Edit92, {Rechts + 122, 140, 50, Zeile}, true);
    a.label(this, {}, {Rechts + 176, 140, 40, Zeile}, QStringLiteral("sek."));
    // `textEdited` reports typing only; the `setText` calls in `folgen` do not come back through
    // it.
    for (auto [feld, name] : {std::pair{ein_, S::Edit91}, std::pair{aus_, S::Edit92}})
        connect(feld, &QLineEdit::textEdited, this,
                [this, name](const QString& t) { logik_.tippen(name, t.toStdString()); });
}

// One pair per plan: into Sudlino, and as a file.
void SeiteKbh::baueKnoepfe(Aufbau& a) {
    struct Knopf {
        Steuer name;
        const char* text;
    };
    const Knopf knoepfe[] = {
        {S::Button3, "Maischen in Sudlino importieren"},     {S::Button4, "Maischen als Datei exportieren"},
        {S::Button6, "Kochen in Sudlino importieren"},       {S::Button5, "Kochen als Datei exportieren"},
        {S::Button12, "Gesamtrezept in Sudlino importieren"}, {S::Button7, "Gesamtrezept als Datei exportieren"},
    };
    // Even entries step 36 to their partner, odd ones 52 to the next pair: 186, 222, 274, 310,
    // 362, 398. The loop leaves y at 450, so the label below starts at 442. The order of the table
    // therefore decides the pairing.
    int y = 186;
    for (size_t i = 0; i < std::size(knoepfe); ++i) {
        a.knopf(this, knoepfe[i].name, {Rechts, y, RechtsBreite, 32}, QString::fromUtf8(knoepfe[i].text));
        y += i % 2 ? 52 : 36;
    }
    // What the last import or export did, under the buttons.
    auto* bestaetigung = a.label(this, S::lblImport, {Rechts, y - 8, RechtsBreite, 64}, {});
    bestaetigung->setWordWrap(true);
    bestaetigung->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Takes over the complete state on each change; the comparisons and blockers below make repeated
// calls harmless to cursor, scroll position and logic.
void SeiteKbh::folgen() {
    const KbhSeitenzustand& z = seite_.zustand();
    textSetzen(datenbank_, z.Edit90);
    // Shows the start of a long text instead of its end.
    datenbank_->setCursorPosition(0);
    if (quelle_->currentIndex() != z.ComboBoxQuelle) {
        const QSignalBlocker sperre(quelle_);
        quelle_->setCurrentIndex(z.ComboBoxQuelle);
    }
    if (filter_->currentIndex() != z.ComboBox43) {
        const QSignalBlocker sperre(filter_);
        filter_->setCurrentIndex(z.ComboBox43);
    }
    textSetzen(datensatz_, z.Edit89);
    {
        // Both calls can emit `valueChanged`, which would send the position back to the logic as
        // if the user had scrolled. The range comes first because `setValue` clamps: with an old
        // maximum of 5, position 8 would end up as 5.
        const QSignalBlocker sperre(rollbalken_);
        rollbalken_->setRange(0, z.ScrollBar1Max);
        rollbalken_->setValue(z.ScrollBar1Position);
    }
    textSetzen(id_, z.ebID);
    textSetzen(name_, z.ebName);
    QStringList zeilen;
    for (const auto& zeile : z.memMaisch) zeilen << qtext(zeile);
    const QString plan = zeilen.join(QLatin1Char('\n'));
    // `setPlainText` scrolls back to the top, so an unchanged plan is left alone.
    if (plan_->toPlainText() != plan) plan_->setPlainText(plan);
    for (auto [k, an] : {std::pair{ruehrwerkMaischen_, z.CheckBox44}, std::pair{ruehrwerkKochen_, z.CheckBox51}}) {
        // Keeps `setChecked` from announcing a click that nobody made.
        const QSignalBlocker sperre(k);
        k->setChecked(an);
    }
    textSetzen(ein_, z.Edit91);
    textSetzen(aus_, z.Edit92);
}

}  // namespace sudlino
