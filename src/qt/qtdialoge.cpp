#include "qt/qtdialoge.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <cmath>

namespace sudlino {

namespace {

// Unscaled sizes of the parts the font does not drive.
constexpr int mindestbreite = 220;
constexpr int knopfbreite = 75;

int skaliert(int wert, double faktor) { return static_cast<int>(std::lround(wert * faktor)); }

QString beschriftung(const Meldung& m, std::size_t i, const char* sonst) {
    return i < m.beschriftungen.size() ? QString::fromStdString(m.beschriftungen[i]) : QString(sonst);
}

// QMessageBox closes by its escape button and refuses the close box without one; here
// the close box always gives 2 and Escape gives what the message says.
class Meldungsfenster : public QMessageBox {
public:
    Meldungsfenster(const Meldung& m, QWidget* eltern) : QMessageBox(eltern), m_(m) {
        const bool warnung = m.art == Dialogart::Warnung;
        setWindowTitle(warnung ? "Warnung" : "Informationen");
        setTextFormat(Qt::PlainText);
        setText(QString::fromStdString(m.text));
        setIcon(warnung ? QMessageBox::Warning : QMessageBox::Information);
        // Both buttons in one role keep the order OK, Abort whatever the platform's
        // button layout; the results come from which button was clicked.
        ok_ = addButton(beschriftung(m, 0, "OK"), QMessageBox::ActionRole);
        if (m.mitAbbruch) abbruch_ = addButton(beschriftung(m, 1, "Abbruch"), QMessageBox::ActionRole);
        setDefaultButton(ok_);
        skaliere(warnung);
        move(m.platz.links, m.platz.oben);
    }

    int ergebnis() const {
        if (clickedButton() && clickedButton() == ok_) return m_.jaNein ? Ergebnis::Ja : Ergebnis::Ok;
        if (clickedButton() && clickedButton() == abbruch_) return m_.jaNein ? Ergebnis::Nein : Ergebnis::Abbruch;
        return ohneKnopf_;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            ohneKnopf_ = m_.escape();
            reject();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }

    void closeEvent(QCloseEvent* e) override {
        ohneKnopf_ = Ergebnis::Geschlossen;
        QDialog::closeEvent(e);  // past QMessageBox's, which answers with its escape button
    }

private:
    void skaliere(bool warnung) {
        const double f = m_.platz.faktor;
        QFont schrift(QString::fromStdString(m_.schrift));
        schrift.setPointSizeF(m_.schriftgroesse * f);
        setFont(schrift);
        for (auto* w : findChildren<QWidget*>()) w->setFont(schrift);

        // The toolkit's own icon, scaled up from the size it chose (QIcon never scales up).
        if (auto* bild = findChild<QLabel*>("qt_msgboxex_icon_label"); bild && !bild->pixmap().isNull()) {
            const QPixmap standard = bild->pixmap();
            const QSize groesse(skaliert(standard.width(), f), skaliert(standard.height(), f));
            const auto symbol = style()->standardIcon(
                warnung ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation, nullptr, this);
            QPixmap pixmap = symbol.pixmap(groesse);
            if (pixmap.size() != groesse)
                pixmap = pixmap.scaled(groesse, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            bild->setPixmap(pixmap);
        }
        for (auto* knopf : {ok_, abbruch_})
            if (knopf) knopf->setMinimumWidth(skaliert(knopfbreite, f));
        if (auto* raster = qobject_cast<QGridLayout*>(layout())) {
            const QMargins r = raster->contentsMargins();
            raster->setContentsMargins(skaliert(r.left(), f), skaliert(r.top(), f), skaliert(r.right(), f),
                                       skaliert(r.bottom(), f));
            raster->setHorizontalSpacing(skaliert(std::max(raster->horizontalSpacing(), 0), f));
            raster->setVerticalSpacing(skaliert(std::max(raster->verticalSpacing(), 0), f));
            raster->addItem(new QSpacerItem(skaliert(mindestbreite, f), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                            raster->rowCount(), 0, 1, raster->columnCount());
        }
    }

    const Meldung& m_;
    QPushButton* ok_ = nullptr;
    QPushButton* abbruch_ = nullptr;
    int ohneKnopf_ = Ergebnis::Geschlossen;
};

}  // namespace

int QtDialoge::zeige(const Meldung& m) {
    Meldungsfenster fenster(m, eltern_);
    fenster.exec();
    return fenster.ergebnis();
}

}  // namespace sudlino
