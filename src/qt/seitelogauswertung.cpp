/*
 * Draws a log as five stacked charts and prints them, alone or behind a brew sheet. The
 * constructor builds charts and buttons, copies the viewer's curves into the series, then listens
 * for redraws and registers itself as the viewer's printer; the destructor undoes both. Index i
 * means the same chart in the views, charts, time axes and layout tables, while band i belongs to
 * chart i + 1. Printing renders the live views into rectangles computed for the printer, so paper
 * shows what the screen shows.
 */
#include "qt/seitelogauswertung.h"

#include <QAbstractAxis>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDialogButtonBox>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QValueAxis>

#include "base/datumzeit.h"
#include "qt/aufbau.h"
#include "qt/qtdateidialoge.h"

namespace sudlino {

namespace {

using S = Steuer;

QString qtext(const std::string& s) { return QString::fromStdString(s); }

const QColor Rot(255, 0, 0);
const QColor Gruen(0, 128, 0);

// Chart1 and the four bands below it; every plot area starts and ends at the same x,
// so the time axes line up. Right of the plots: legends and the rest status bars.
constexpr int PlotLinks = 48;
// 769 - 48 - 100 = 621, so the plots run from x 48 to 669 and leave a strip of 100 on the right.
constexpr int PlotBreite = SeiteLogAuswertung::Breite - PlotLinks - 100;
// Runs parallel to `Orte`: entry i of both describes the same chart, so they must be changed
// together.
constexpr Steuer Diagramme[5] = {S::Chart1, S::Chart2, S::Chart3, S::Chart4, S::Chart5};
const QRect Orte[5] = {{0, 0, 769, 393}, {0, 400, 769, 25}, {0, 432, 769, 25}, {0, 464, 769, 25}, {0, 496, 769, 25}};
// Series3 … Series6; the third relay's title follows its function (Series5 in the registry).
const char* const Bandtitel[4] = {"Heizung     ", "Rührwerk  ", "Pumpe       ", "Alarm      "};

struct Knopf {
    Steuer name;
    QRect ort;
};
const Knopf knoepfe[] = {
    {S::Button18, {0, 536, 95, 25}},   {S::Button23, {100, 536, 105, 25}}, {S::Button19, {215, 536, 80, 25}},
    {S::Button24, {300, 536, 80, 25}}, {S::BitBtn15, {390, 536, 36, 25}},  {S::BitBtn14, {430, 536, 36, 25}},
    {S::BitBtn12, {560, 536, 100, 25}}, {S::BitBtn13, {665, 536, 100, 25}},
};

// A chart on white in a thin grey frame that follows the view's size.
class Diagrammansicht : public QChartView {
public:
    using QChartView::QChartView;

protected:
    // Runs after the chart's items are drawn, so the frame lies on top. Pen width 0 is cosmetic
    // and stays one pixel wide at any scale; the -1 keeps the right and bottom lines inside the
    // scene.
    void drawForeground(QPainter* p, const QRectF& bereich) override {
        QChartView::drawForeground(p, bereich);
        p->save();
        p->setPen(QPen(Qt::gray, 0));
        p->setBrush(Qt::NoBrush);
        p->drawRect(sceneRect().adjusted(0, 0, -1, -1));
        p->restore();
    }
};

// The chart passes to the view with `setChart`, so nobody else deletes it.
QChart* neuesDiagramm(QChartView* ansicht) {
    auto* c = new QChart;
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(0, 0, 0, 0));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    // White under a thin frame, drawn by the view: the chart's own backgrounds keep their
    // first size once the plot area is set by hand.
    c->setBackgroundVisible(false);
    c->setPlotAreaBackgroundVisible(false);
    c->setAnimationOptions(QChart::NoAnimation);
    // An attached legend is placed by the chart's layout; detached, it keeps the geometry
    // `innenmasseSetzen` gives it.
    c->legend()->detachFromChart();
    c->legend()->setBackgroundVisible(false);
    ansicht->setChart(c);
    ansicht->setBackgroundBrush(Qt::white);
    ansicht->setFrameShape(QFrame::NoFrame);
    ansicht->setRenderHint(QPainter::Antialiasing, false);
    return c;
}

// Eleven ticks make ten equal steps: a log of ten minutes gets a label each minute. The labels
// stand upright to fit side by side.
QDateTimeAxis* zeitachse(QChart* c, bool mitBeschriftung) {
    auto* a = new QDateTimeAxis;
    a->setFormat(QStringLiteral("hh:mm:ss"));
    a->setLabelsAngle(-90);
    a->setLabelsVisible(mitBeschriftung);
    a->setGridLineVisible(mitBeschriftung);
    a->setTickCount(11);
    c->addAxis(a, Qt::AlignBottom);
    return a;
}

// Milliseconds of the log's own clock as the axis reads them: local time of this machine.
qint64 versatzFuer(int64_t logMs) {
    // The axis formats its values in local time. The log time is split into calendar fields, these
    // are read as local time, and the difference is the shift to add. Where both clocks count from
    // the same start, a machine two hours ahead of UTC gets -7,200,000 ms, and 08:00 in the log is
    // labelled 08:00. Fields that form no valid date give no shift.
    const DatumZeit d = DatumZeit::ausMillisekunden(logMs);
    const QDateTime q(QDate(d.jahr, d.monat, d.tag), QTime(d.stunde, d.minute, d.sekunde, d.millisekunde));
    return q.isValid() ? q.toMSecsSinceEpoch() - logMs : 0;
}

QList<QPointF> punkte(const std::vector<Logpunkt>& quelle, qint64 versatz) {
    QList<QPointF> p;
    p.reserve(static_cast<qsizetype>(quelle.size()));
    for (const auto& q : quelle) p.append(QPointF(static_cast<double>(q.ms + versatz), q.wert));
    return p;
}

// About five to ten ticks: 1, 2, 5, 10, 20 … K apart.
double tickabstand(double spanne) {
    double abstand = 1;
    // The factors 2, 2.5, 2 repeat, which yields 1, 2, 5, 10, 20, 50. A span of 75 passes 75, 37.5
    // and 15 and stops at 10 with 7.5 steps; a span of 10 or less keeps 1.
    for (int i = 0; spanne / abstand > 10; ++i) abstand *= i % 3 == 1 ? 2.5 : 2;
    return abstand;
}

// Only the third band takes its title from the registry, and it falls back to the fixed one while
// that text is empty.
QString bandtitel(const Anzeige& anzeige, size_t i) {
    const std::string& relais = anzeige.text(S::Series5);
    return qtext(i == 2 && !relais.empty() ? relais : Bandtitel[i]);
}

}  // namespace

// With zero margins the printable area equals the paper, so the offsets in `druckseiteFuer` become
// 0 and `brauprotokollSchreiben` has to keep its own border.
void pdfEinrichten(QPrinter& drucker, const QString& pfad) {
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pfad);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The order counts: `kurvenUebernehmen` and the callbacks write into axes and series that
// `baueDiagramme` creates, and the viewer learns of its printer only once the page is complete.
// Viewer, registry and installation are held by reference and must outlive the page.
SeiteLogAuswertung::SeiteLogAuswertung(QWidget* seite, Aufbau& aufbau, LogAnsicht& ansicht, Anzeige& anzeige,
                                       const Installation& inst)
    : QWidget(seite), ansicht_(ansicht), anzeige_(anzeige), inst_(inst) {
    setGeometry(0, 0, Breite, Hoehe);
    baueDiagramme(aufbau);
    baueKnoepfe(aufbau);
    // The member is public, so a caller can replace the dialog and print without any window.
    druckdialog = [this](QPrinter& d) { return standardDruckdialog(d); };
    kurvenUebernehmen();
    gezeichnet_ = ansicht_.gezeichnet.verbinden([this] { kurvenUebernehmen(); });
    geaendert_ = anzeige_.geaendert.verbinden([this](Steuer s, const Steuerzustand&) {
        if (s == S::Series5) flaechen_[2]->setName(bandtitel(anzeige_, 2));
    });
    ansicht_.setzeDrucker(this);
}

SeiteLogAuswertung::~SeiteLogAuswertung() {
    // The viewer holds a plain pointer and both callbacks capture `this`; all three must go before
    // the page does.
    ansicht_.setzeDrucker(nullptr);
    ansicht_.gezeichnet.trennen(gezeichnet_);
    anzeige_.geaendert.trennen(geaendert_);
}

void SeiteLogAuswertung::baueDiagramme(Aufbau& a) {
    for (size_t i = 0; i < 5; ++i) {
        auto* v = new Diagrammansicht(this);
        v->setGeometry(Orte[i]);
        a.eintragen(Diagramme[i], v, Art::Panel);
        ansichten_[i] = v;
        diagramme_[i] = neuesDiagramm(v);
        // Only the top chart shows times and grid lines; the bands are read against it.
        zeitachsen_[i] = zeitachse(diagramme_[i], i == 0);
    }

    QChart* temp = diagramme_[0];
    temperaturachse_ = new QValueAxis;
    // Whole degrees on round steps, whatever the range the log gives.
    temperaturachse_->setLabelFormat(QStringLiteral("%.0f"));
    // Ticks lie on multiples of the interval counted from 0, not at the ends of the range: 18 to
    // 78 with interval 10 gives 20, 30 … 70.
    temperaturachse_->setTickType(QValueAxis::TicksDynamic);
    temperaturachse_->setTickAnchor(0);
    temp->addAxis(temperaturachse_, Qt::AlignLeft);
    ist_ = new QLineSeries;
    soll_ = new QLineSeries;
    const struct {
        QLineSeries* reihe;
        const char* name;
        const char* titel;
        QColor farbe;
    } linien[] = {{ist_, "Series1", "Ist Temp", Rot}, {soll_, "Series2", "Soll Temp", Gruen}};
    for (const auto& l : linien) {
        l.reihe->setObjectName(QString::fromLatin1(l.name));
        l.reihe->setName(QString::fromLatin1(l.titel));
        l.reihe->setPen(QPen(l.farbe, 2));
        // A series has to be in the chart before `attachAxis`, and the axes were added above for
        // the same reason.
        temp->addSeries(l.reihe);
        l.reihe->attachAxis(zeitachsen_[0]);
        l.reihe->attachAxis(temperaturachse_);
    }

    for (size_t i = 0; i < 4; ++i) {
        QChart* c = diagramme_[i + 1];
        auto* wert = new QValueAxis;
        // Slightly wider than 0 to 1, so the lines for off and on do not lie on the edge of the
        // plot.
        wert->setRange(-0.05, 1.05);
        wert->setLabelsVisible(false);
        wert->setGridLineVisible(false);
        wert->setTickCount(2);
        c->addAxis(wert, Qt::AlignLeft);
        baender_[i] = new QLineSeries;
        // The area fills the space below its line. New data goes into `baender_` alone and the
        // area follows.
        flaechen_[i] = new QAreaSeries(baender_[i]);
        flaechen_[i]->setObjectName(QStringLiteral("Series%1").arg(i + 3));
        flaechen_[i]->setName(bandtitel(anzeige_, i));
        const QColor farbe = i == 3 ? Rot : Gruen;
        flaechen_[i]->setColor(farbe);
        flaechen_[i]->setBorderColor(farbe);
        c->addSeries(flaechen_[i]);
        flaechen_[i]->attachAxis(zeitachsen_[i + 1]);
        flaechen_[i]->attachAxis(wert);
    }
    innenmasseSetzen();
}

// Plot areas, legends and the charts' fonts at the page's scale: the window scales the
// page and its views, but what is inside a chart only follows from here.
void SeiteLogAuswertung::innenmasseSetzen() {
    // One factor from the width serves both directions, so the page must be scaled evenly. At a
    // width of 1538 it is 2: the plots start at x 96 and the font has 20 pixels.
    const double f = static_cast<double>(width()) / Breite;
    auto r = [f](double x, double y, double b, double h) { return QRectF(x * f, y * f, b * f, h * f); };
    diagramme_[0]->setPlotArea(r(PlotLinks, 24, PlotBreite, 393 - 24 - 62));
    diagramme_[0]->legend()->setGeometry(r(PlotLinks + 24, 2, 300, 20));
    for (size_t i = 1; i < 5; ++i) {
        diagramme_[i]->setPlotArea(r(PlotLinks, 1, PlotBreite, 23));
        diagramme_[i]->legend()->setGeometry(r(PlotLinks + PlotBreite + 4, 1, 96, 23));
    }
    QFont klein = font();
    // `setPixelSize` needs a value above 0, which a very narrow page would otherwise miss.
    klein.setPixelSize(std::max(1, qRound(10 * f)));
    for (QChart* c : diagramme_) {
        c->legend()->setFont(klein);
        for (QAbstractAxis* a : c->axes()) a->setLabelsFont(klein);
    }
}

void SeiteLogAuswertung::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A resize can arrive before the charts are built.
    if (diagramme_[0]) innenmasseSetzen();
}

void SeiteLogAuswertung::baueKnoepfe(Aufbau& a) {
    // Label, bars and the Σ button are children of the first chart's view, in its coordinates, so
    // `baueDiagramme` has to run first.
    QWidget* temp = ansichten_[0];
    const int rechts = PlotLinks + PlotBreite + 6;
    a.label(temp, S::Label61, {rechts, 24, 90, 14}, QStringLiteral("Status Rast:"));
    for (int n = 1; n <= Rastplan::Anzahl; ++n) {
        // Bars count from 1: the first lies at y 40, below the label, each further one 16 lower.
        QProgressBar* b = a.balken(temp, zeile(Reihe::ProgressBar, n), {rechts, 24 + 16 * n, 88, 11});
        b->setRange(0, 100);
        b->setTextVisible(false);
    }
    a.knopf(temp, S::SpeedButton1, {2, 2, 20, 20}, QStringLiteral("Σ"));
    // Under the buttons: the file the charts draw, and its brew sheet.
    a.label(this, S::lblLogdatei, {0, 566, 550, 18}, {});
    a.knopf(this, S::btnBrauprotokoll, {560, 564, 205, 24});
    for (const auto& k : knoepfe) {
        QPushButton* b = a.knopf(this, k.name, k.ort);
        if (k.name == S::BitBtn15) b->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
        if (k.name == S::BitBtn14) b->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    }
}

void SeiteLogAuswertung::kurvenUebernehmen() {
    const Logkurven& k = ansicht_.kurven();
    // An empty log clears the lines but leaves the axes at their last range, as there are no
    // limits to set.
    if (k.leer) {
        ist_->clear();
        soll_->clear();
        for (auto* b : baender_) b->clear();
        return;
    }
    // One shift, taken at the start of the log, serves axis and points alike, so the distances
    // between points stay as logged.
    const qint64 versatz = versatzFuer(k.zeitVon);
    const qint64 von = k.zeitVon + versatz;
    // A single row still gets an axis of one second.
    const qint64 bis = std::max<qint64>(k.zeitBis + versatz, von + 1000);
    // The same range on all five axes keeps a switching moment in a band exactly below its
    // temperature.
    for (auto* a : zeitachsen_) a->setRange(QDateTime::fromMSecsSinceEpoch(von), QDateTime::fromMSecsSinceEpoch(bis));
    temperaturachse_->setRange(k.tempMin, k.tempMax);
    temperaturachse_->setTickInterval(tickabstand(k.tempMax - k.tempMin));
    // `replace` swaps the points in one step instead of redrawing for each point.
    ist_->replace(punkte(k.ist, versatz));
    soll_->replace(punkte(k.soll, versatz));
    for (size_t i = 0; i < 4; ++i) baender_[i]->replace(punkte(k.baender[i], versatz));
}

// ---------------------------------------------------------------- printing

Druckseite SeiteLogAuswertung::druckseiteFuer(QPrinter& drucker) const {
    // Must match the font `diagrammseite` uses for the title, since the layout reserves the height
    // measured here.
    QFont titel(QStringLiteral("Arial"));
    titel.setPointSize(18);
    titel.setBold(true);
    titel.setUnderline(true);
    const QRect papier = drucker.paperRect(QPrinter::DevicePixel).toRect();
    const QRect seite = drucker.pageRect(QPrinter::DevicePixel).toRect();
    Druckgeraet g;
    g.aufloesungX = drucker.logicalDpiX();
    g.aufloesungY = drucker.logicalDpiY();
    g.papierBreite = papier.width();
    g.papierHoehe = papier.height();
    // Distance from the paper's edge to the printable area, in device pixels.
    g.versatzX = seite.left() - papier.left();
    g.versatzY = seite.top() - papier.top();
    // The text height of the title font, as a canvas gives it for "Üy".
    g.titelhoehe = QFontMetrics(titel, &drucker).height();
    for (size_t i = 0; i < 5; ++i) g.diagrammgroesse[i] = {ansichten_[i]->width(), ansichten_[i]->height()};
    return berechneDruckseite(g);
}

bool SeiteLogAuswertung::drucken(QPrinter& drucker) {
    // Orientation has to be set before `begin`, as a running job keeps its layout.
    drucker.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&drucker)) return false;
    diagrammseite(p, drucker);
    return p.end();
}

// Draws onto the current page of a painter already begun; starting and ending the job is up to the
// caller.
void SeiteLogAuswertung::diagrammseite(QPainter& p, QPrinter& drucker) {
    const Druckseite d = druckseiteFuer(drucker);
    const Logkurven& k = ansicht_.kurven();
    auto schreibe = [&](int punkte, bool titel, Druckpunkt ort, const std::string& text) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(punkte);
        f.setBold(titel);
        f.setUnderline(titel);
        p.setFont(f);
        // `drawText` expects the baseline, so the ascent is added to make `ort` the top left
        // corner of the text.
        p.drawText(QPoint(ort.x, ort.y + QFontMetrics(f, &drucker).ascent()), qtext(text));
    };
    schreibe(18, true, d.titel, k.titel);
    // Each chart in a frame of its own, so the page shows where one ends.
    p.setPen(QPen(Qt::darkGray, std::max(1, drucker.logicalDpiX() / 50)));
    for (size_t i = 0; i < 5; ++i) {
        const Rechteck& r = d.diagramme[i];
        const QRectF ziel(r.links, r.oben, r.breite(), r.hoehe());
        // Stretches the view to fill the target exactly, so the frame drawn next fits its edge.
        ansichten_[i]->render(&p, ziel, QRect(), Qt::IgnoreAspectRatio);
        p.drawRect(ziel);
    }
    schreibe(10, false, d.fusszeile, k.fusszeile);
}

bool SeiteLogAuswertung::brauprotokollSchreiben(const LogAnsicht& ansicht, const std::filesystem::path& pdf) {
    QPrinter drucker(QPrinter::HighResolution);
    pdfEinrichten(drucker, QString::fromStdString(pdf.string()));
    drucker.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&drucker)) return false;
    const QRect seite = drucker.pageRect(QPrinter::DevicePixel).toRect();
    // Two thirds of an inch, 800 dots at 1200 dpi. Multiplying first keeps the integer division
    // exact to the dot.
    const int rand = drucker.logicalDpiX() * 2 / 3;  // 17 mm
    int y = rand;
    for (const std::string& zeile : brauprotokollZeilen(ansicht.brauprotokoll())) {
        // The mark "# " selects the larger bold font and is cut off before the line is drawn.
        const bool ueberschrift = zeile.starts_with("# ");
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(ueberschrift ? 14 : 10);
        f.setBold(ueberschrift);
        p.setFont(f);
        const QFontMetrics m(f, &drucker);
        // Half a line of space before a heading, except at the top of a page.
        if (ueberschrift && y > rand) y += m.height() / 2;
        // The break comes before drawing, when the line would no longer fit whole above the lower
        // border.
        if (y + m.height() > seite.height() - rand) {
            drucker.newPage();
            y = rand;
        }
        p.drawText(QPoint(rand, y + m.ascent()), qtext(ueberschrift ? zeile.substr(2) : zeile));
        y += m.height();
    }
    // The charts get a page of their own, however little the sheet fills.
    drucker.newPage();
    diagrammseite(p, drucker);
    return p.end();
}

Druckergebnis SeiteLogAuswertung::drucken(const LogAnsicht&) {
    QPrinter drucker(QPrinter::HighResolution);
    // A missing dialog function counts as cancelled; failure is reported only for a job that could
    // not begin or end.
    if (!druckdialog || !druckdialog(drucker)) return Druckergebnis::Abgebrochen;
    return drucken(drucker) ? Druckergebnis::Gedruckt : Druckergebnis::Fehlgeschlagen;
}

// The platform's print dialog, and beside its own buttons "Als PDF speichern" for a
// brewer without a printer.
bool SeiteLogAuswertung::standardDruckdialog(QPrinter& drucker) {
    QPrintDialog dialog(&drucker, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    bool pdf = false;
    // Without a Qt button box in the dialog the extra button is left out and printing works as
    // usual.
    if (auto* leiste = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* b = leiste->addButton(QStringLiteral("Als PDF speichern"), QDialogButtonBox::ActionRole);
        // The captures by reference hold because `exec` below returns before they go out of scope.
        // `reject` closes the dialog, and the flag tells this from a real cancel.
        connect(b, &QPushButton::clicked, &dialog, [&] {
            pdf = true;
            dialog.reject();
        });
    }
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (!pdf) return ok;
    const Dateianfrage a = pdfAnfrage("Als PDF speichern", inst_);
    QtDateidialoge dateidialog(window());
    const auto wahl = dateidialog.zeige(a);
    // Cancelling the file choice cancels the print; the first dialog does not come back.
    if (!wahl) return false;
    pdfEinrichten(drucker, QString::fromStdString(wahl->string()));
    return true;
}

}  // namespace sudlino
