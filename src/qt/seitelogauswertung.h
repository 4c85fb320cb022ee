#pragma once
// The page "Log Auswertung": five charts over one time axis (temperatures, then one
// on/off band each for heater, stirrer, third relay and alarm), the rest status bars,
// the buttons for refresh, zoom, scroll, load and print. Its controls are the window's
// (built into its control table, clicks go to the logic by name); the charts draw
// what the log viewer computed, each series replaced whole after every redraw.
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "base/anzeige.h"
#include "base/installation.h"
#include "log/druckseite.h"
#include "log/logansicht.h"

class QAreaSeries;
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QPainter;
class QPrinter;
class QValueAxis;

namespace sudlino {

class Aufbau;

class SeiteLogAuswertung : public QWidget, public Logdrucker {
public:
    static constexpr int Breite = 769;
    static constexpr int Hoehe = 590;

    // Fills the page `seite`; its controls are registered with `aufbau`. It prints for
    // the viewer as long as it exists.
    SeiteLogAuswertung(QWidget* seite, Aufbau& aufbau, LogAnsicht& ansicht, Anzeige& anzeige,
                       const Installation& inst);
    ~SeiteLogAuswertung() override;

    // BitBtn13: the print dialog, then the page to the printer or the PDF file chosen there.
    Druckergebnis drucken(const LogAnsicht& ansicht) override;
    // The page onto a printer that is set up; false when no print job could begin.
    bool drucken(QPrinter& drucker);
    // The brew sheet, then the chart page, into a PDF file.
    bool brauprotokollSchreiben(const LogAnsicht& ansicht, const std::filesystem::path& pdf) override;
    bool schreibtBrauprotokolle() const override { return true; }
    // The layout `drucken` uses for this printer.
    Druckseite druckseiteFuer(QPrinter& drucker) const;

    // Sets the printer up (a printer, or PDF output and its file); false: cancelled.
    // The default is the platform's print dialog with "Als PDF speichern".
    std::function<bool(QPrinter&)> druckdialog;

    QChartView* diagramm(int i) const { return ansichten_[static_cast<size_t>(i)]; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void innenmasseSetzen();
    void baueDiagramme(Aufbau& a);
    void baueKnoepfe(Aufbau& a);
    void kurvenUebernehmen();
    bool standardDruckdialog(QPrinter& drucker);
    void diagrammseite(QPainter& p, QPrinter& drucker);

    LogAnsicht& ansicht_;
    Anzeige& anzeige_;
    const Installation& inst_;
    std::array<QChartView*, 5> ansichten_{};
    std::array<QChart*, 5> diagramme_{};
    std::array<QDateTimeAxis*, 5> zeitachsen_{};
    QValueAxis* temperaturachse_ = nullptr;
    QLineSeries* ist_ = nullptr;
    QLineSeries* soll_ = nullptr;
    std::array<QLineSeries*, 4> baender_{};
    std::array<QAreaSeries*, 4> flaechen_{};
    uint64_t gezeichnet_ = 0, geaendert_ = 0;  // connections to the viewer and the registry
};

// Sets a printer up for a PDF file on A4 without printer margins.
void pdfEinrichten(QPrinter& drucker, const QString& pfad);

}  // namespace sudlino
