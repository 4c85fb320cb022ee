/*
 * Builds the brewer-call window by hand from the request's unscaled measures and runs it modally.
 * A click on a button, Escape, Enter and a call to schliessen() go through beenden(), which
 * records the result before it ends the dialog. The close box goes through closeEvent() instead.
 * zeige() then reads the recorded number rather than the value exec() returns. While exec() runs,
 * schliesser_ is the link by which other code can end the window.
 */
#include "qt/qtbrauerrufdialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <cmath>

namespace sudlino {

namespace {

// Unscaled layout of the parts the logic leaves to the toolkit.
constexpr int oben = 16;           // icon and text from the top edge
constexpr int symbolgroesse = 32;
constexpr int textLinks = 60;     // the label's width is the dialog's width − 80
constexpr int knopfhoehe = 25;
constexpr int abstand = 16;       // text to buttons, buttons to bottom edge

// Rounds to the nearest pixel, halves away from zero: 25 at factor 1.5 is 37.5 and gives 38.
int skaliert(int wert, double f) { return static_cast<int>(std::lround(wert * f)); }

// The program's line breaks are CR; the label breaks on LF.
QString zeilen(const std::string& text) {
    QString t = QString::fromStdString(text);
    // CR LF must go first; the single CR replacement would otherwise turn each pair into two line
    // breaks.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

class Brauerruffenster : public QDialog {
public:
    Brauerruffenster(const Brauerrufanfrage& a, QWidget* eltern) : QDialog(eltern) {
        const double f = a.faktor;
        setWindowTitle("Informationen");
        setObjectName("Brauerrufdialog");
        QFont schrift(QString::fromStdString(a.schrift));
        schrift.setPointSizeF(a.schriftgroesse * f);
        setFont(schrift);

        auto* symbol = new QLabel(this);
        symbol->setObjectName("Symbol");
        const int s = skaliert(symbolgroesse, f);
        // QIcon never scales up: a theme icon smaller than asked for is enlarged here.
        QPixmap bild = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(s, s);
        if (bild.size() != QSize(s, s)) bild = bild.scaled(s, s, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        symbol->setPixmap(bild);
        symbol->setGeometry(skaliert(oben, f), skaliert(oben, f), s, s);

        auto* text = new QLabel(zeilen(a.text), this);
        text->setObjectName("Text");
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        // The font has to be set before heightForWidth() below, which measures the wrapped text
        // with it.
        text->setFont(schrift);
        const int textbreite = skaliert(a.textbreite, f);
        // At least the icon's height, so that a one-line text does not pull the buttons up into
        // the icon.
        const int texthoehe = std::max(text->heightForWidth(textbreite), s);
        text->setGeometry(skaliert(textLinks, f), skaliert(oben, f), textbreite, texthoehe);

        const int knopfOben = skaliert(oben, f) + texthoehe + skaliert(abstand, f);
        // k also indexes beschriftungen and Knopfergebnis, so both need an entry for each button
        // in knoepfe.
        for (size_t k = 0; k < a.knoepfe.size(); ++k) {
            auto* knopf = new QPushButton(QString::fromStdString(a.beschriftungen[k]), this);
            knopf->setObjectName(QString("Knopf%1").arg(k + 1));
            knopf->setFont(schrift);
            // With auto-default on, a focused button would take Return as its own click, and
            // keyPressEvent() would not get to answer with the Enter result.
            knopf->setAutoDefault(false);
            knopf->setGeometry(skaliert(a.knoepfe[k].links, f), knopfOben, skaliert(a.knoepfe[k].breite, f),
                               skaliert(knopfhoehe, f));
            const int ergebnis = Brauerrufanfrage::Knopfergebnis[k];
            connect(knopf, &QPushButton::clicked, this, [this, ergebnis] { beenden(ergebnis); });
            if (static_cast<int>(k) == Brauerrufanfrage::Standardknopf) {
                knopf->setDefault(true);
                knopf->setFocus();
            }
        }
        // At factor 1.5 with a short text: 24 + 48 + 24 puts the buttons at 96, and 41 × 1.5
        // rounds to 62, so the window is 158 high.
        setFixedSize(skaliert(a.breite, f), knopfOben + skaliert(knopfhoehe + abstand, f));
        // Unlike the measures above, the position is taken as it comes, without the factor.
        move(a.links, a.oben);
    }

    int ergebnis() const { return ergebnis_; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Enter on the number pad arrives with KeypadModifier; other modifiers leave the key to
        // QDialog.
        if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
            if (e->key() == Qt::Key_Escape) return beenden(Brauerrufanfrage::Escape);
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return beenden(Brauerrufanfrage::Enter);
        }
        QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // done() can itself raise a close event; fertig_ keeps that from replacing the result
        // already chosen.
        if (!fertig_) ergebnis_ = Ergebnis::Geschlossen;
        QDialog::closeEvent(e);
    }

public:
    void beenden(int ergebnis) {
        ergebnis_ = ergebnis;
        fertig_ = true;
        done(ergebnis);
    }

private:
    int ergebnis_ = Ergebnis::Geschlossen;
    bool fertig_ = false;
};

}  // namespace

// The window lives on the stack, so schliesser_ holds a reference to it that is valid only until
// this returns; it is cleared straight after exec().
int QtBrauerrufdialoge::zeige(const Brauerrufanfrage& a) {
    Brauerruffenster fenster(a, eltern_);
    schliesser_ = [&fenster](int ergebnis) { fenster.beenden(ergebnis); };
    fenster.exec();
    schliesser_ = nullptr;
    return fenster.ergebnis();
}

// Called while exec() is running, for instance from a timer. It returns false and does nothing
// when no window is shown.
bool QtBrauerrufdialoge::schliessen(int ergebnis) {
    if (!schliesser_) return false;
    schliesser_(ergebnis);
    return true;
}

}  // namespace sudlino
