#pragma once
// The page "Log Auswertung" without its widgets: the rows of a log (live copy of the
// running process, a chosen file or the sample log), the visible stretch of rows
// ErsteZeile … LetzteZeile − 1 with zoom and scroll on row indices, the five curves
// of the last redraw, Einschaltzeiten, LogUpdateTimer and the buttons' states in the
// window-state registry.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/anzeige.h"
#include "base/bedienung.h"
#include "base/dateidialoge.h"
#include "log/brauprotokoll.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozess.h"
#include "core/rastplan.h"
#include "log/braulog.h"
#include "log/einschaltzeiten.h"
#include "log/logtabelle.h"

namespace sudlino {

struct Logpunkt {
    int64_t ms = 0;  // DatumZeit milliseconds
    double wert = 0.0;
    bool operator==(const Logpunkt&) const = default;
};

// What the charts show after a redraw; each curve is replaced whole.
struct Logkurven {
    std::vector<Logpunkt> ist, soll;               // Series1, Series2
    std::array<std::vector<Logpunkt>, 4> baender;  // Series3 … Series6: steps at every row
    int64_t zeitVon = 0, zeitBis = 0;              // the time axis of all five charts
    double tempMin = 0.0, tempMax = 1.0;           // the value axis of Chart1
    bool leer = true;
    // Title and footer of the printout: the first and the last drawn row.
    std::string titel, fusszeile;
};

class LogAnsicht;

enum class Druckergebnis { Gedruckt, Abgebrochen, Fehlgeschlagen };

// "Log drucken": the print dialog and the page. Where no window exists there is none,
// and the dialog counts as cancelled.
// The save dialog of a PDF in the installation's log folder.
Dateianfrage pdfAnfrage(std::string titel, const Installation& inst);

class Logdrucker {
public:
    virtual ~Logdrucker() = default;
    virtual Druckergebnis drucken(const LogAnsicht& ansicht) = 0;
    // The brew sheet and the charts as a PDF file, where a window draws the charts
    // (schreibtBrauprotokolle); false when it could not be written.
    virtual bool schreibtBrauprotokolle() const { return false; }
    virtual bool brauprotokollSchreiben(const LogAnsicht&, const std::filesystem::path&) { return false; }
};

class LogAnsicht {
public:
    // More rows than this in the visible stretch are drawn by every k-th row;
    // the on-times still count every row.
    static constexpr int64_t Hoechstpunkte = 4000;
    static constexpr std::string_view Livekopie = "log\\temp.log";
    static constexpr std::string_view Beispiellog = "log\\Test-Log.log";

    // Registers the buttons of the page and, for scripts, the pseudo-control
    // "Logansicht" (rows, stretch, on-times in seconds); refreshes when the process asks,
    // and ends the automatic refresh with the log.
    LogAnsicht(Schleife& schleife, const Installation& inst, const Brauprozess& bp, const Rastplan& plan,
               const BrauLog& log, const Einstellungen& einst, Anzeige& anzeige, Meldungen& meldungen,
               Prozesshaken& haken, Steuerbefehle& befehle, Bedienung& bedienung);
    LogAnsicht(const LogAnsicht&) = delete;
    LogAnsicht& operator=(const LogAnsicht&) = delete;

    // Without file dialogs "Log laden" chooses nothing; without a printer nothing is printed.
    void setzeDateidialoge(Dateidialoge& d) { dateidialoge_ = &d; }
    void setzeDrucker(Logdrucker* d) { drucker_ = d; }

    // Page change, Button18, LogUpdateTimer, the stop before the log is closed, start-up,
    // reset of the settings. The help page and the KBH page are the window's.
    void Auffrischen();
    void LogLaden();              // BitBtn12
    // BitBtn13; a print job that cannot begin is told.
    void Drucken();
    void Neuzeichnen();
    void ZoomIn();                // Button24
    void ZoomOut();               // Button19
    void ScrollRechts();          // BitBtn14
    void ScrollLinks();           // BitBtn15
    void AutoUpdateUmschalten();  // Button23
    // The stop of a logged process: LogUpdateTimer off, Button23 "AutoUpdate Ein".
    void AutoUpdateBeenden();
    void EinschaltzeitenZeigen();  // SpeedButton1
    // btnBrauprotokoll "Brauprotokoll als PDF": the save dialog, then the PDF.
    void BrauprotokollSpeichern();
    // At the end of every brew: its brew sheet beside its log ("log\\log_Pils_….pdf").
    void BrauprotokollAmEnde();
    // What the brew sheet says of the log shown; the warnings come from the red label.
    Brauprotokolldaten brauprotokoll() const;

    // Reads a log file into the rows; false, with the rows unchanged, when it cannot be read.
    bool dateiLesen(const std::filesystem::path& pfad);
    // The same off the loop's thread (a log of a whole day and more): meanwhile the page
    // shows "Log wird geladen …"; then the rows, the whole stretch and a redraw, or
    // the rows and the name as they were. A later read of any log wins over it.
    void dateiLaden(const std::filesystem::path& pfad);
    bool laedt() const { return laedt_; }
    static constexpr std::string_view Ladetext = "Log wird geladen …";
    void dateiNennen(const std::filesystem::path& pfad);
    // Shows rows erste … letzte − 1 (clamped to the table) and redraws.
    void zeigeZeilen(int64_t erste, int64_t letzte);

    int64_t Zeilen() const { return tabelle_.zeilen(); }
    int64_t ErsteZeile() const { return erste_; }
    int64_t LetzteZeile() const { return letzte_; }
    const Einschaltzeiten& einschaltzeiten() const { return einschalt_; }
    const Logkurven& kurven() const { return kurven_; }
    const Logtabelle& tabelle() const { return tabelle_; }
    bool autoUpdate() const { return autoUpdate_; }
    // "Pumpe" or "Kühlung": the third relay's function.
    std::string drittesRelais() const;

    // After every redraw: the charts take the new curves.
    Signal<> gezeichnet;
    // Just before the print dialog opens.
    Signal<> druckdialogOeffnet;

    Timer LogUpdateTimer;

private:
    void ganzeAnsicht();
    void begrenzen();
    bool livekopieLesen();
    void neueZeilen(Logtabelle t, const std::filesystem::path& pfad);
    void fortschrittZeigen(bool sichtbar);
    void texteSetzen(int64_t bis);

    const Installation& inst_;
    const Brauprozess& bp_;
    const Rastplan& plan_;
    const BrauLog& log_;
    const Einstellungen& einst_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    Dateidialoge* dateidialoge_ = nullptr;
    Logdrucker* drucker_ = nullptr;
    std::string logdatei_;  // as lblLogdatei names it

    Schleife& schleife_;
    uint64_t ladung_ = 0;  // counts the reads: only the latest load's result is taken
    bool laedt_ = false;
    std::shared_ptr<const bool> lebt_ = std::make_shared<const bool>(true);

    Logtabelle tabelle_;
    int64_t erste_ = 1, letzte_ = 0;
    Logkurven kurven_;
    Einschaltzeiten einschalt_;
    bool autoUpdate_ = false;
};

}  // namespace sudlino
