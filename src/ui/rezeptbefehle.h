#pragma once
// The recipe commands of the page "Brauprozess" and the start-up rest program:
// "Speichern" (BitBtn9), "  Laden    " (BitBtn8), "Settings speichern" (Button17).
#include <filesystem>
#include <optional>
#include <string>

#include "base/dateidialoge.h"
#include "base/installation.h"
#include "base/meldungen.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "base/textdatei.h"
#include "core/brauerruf.h"
#include "core/rastplan.h"
#include "ui/fenstertitel.h"
#include "ui/prozessansicht.h"
#include "ui/rasttabelle.h"

namespace sudlino {

inline constexpr const char* Starteinstellungsdatei = "Setup\\settings.txt";

class Rezeptbefehle {
public:
    Rezeptbefehle(Rastplan& plan, const Installation& inst, Meldungen& meldungen, Fenstertitel& titel,
                  Rasttabelle& tabelle, Brauerruf& brauerruf, Prozessansicht& ansicht, Steuerbefehle& befehle);
    Rezeptbefehle(const Rezeptbefehle&) = delete;
    Rezeptbefehle& operator=(const Rezeptbefehle&) = delete;

    void Speichern();          // BitBtn9
    void Laden();              // BitBtn8
    // A recipe file into the rest table and the title; a corrupt one is told and the
    // start-up rest program takes its place (false then).
    bool rezeptLaden(const std::filesystem::path& pfad);
    void SettingsSpeichern();  // Button17
    // "Setup\settings.txt" into the rest table, the captions of Button1 and Button31 and
    // the two options of the timed start; then the progress display takes its form.
    // Rezeptname stays. False when the file does not exist.
    bool StarteinstellungenLaden();

    void setzeDialoge(Dateidialoge& d) { dialoge_ = &d; }
    // The recipe open dialog (also the multi-start queue's "Hinzufügen"); nothing when cancelled.
    std::optional<std::filesystem::path> rezeptWaehlen();

    // After loading: the rest table shows its settings view.
    Signal<> einstellansichtZeigen;

    // The recipe file the rest table came from; empty for the start-up rest program, an
    // import or a corrupt file.
    std::filesystem::path datei;
    // Initial folder of both dialogs, set at start-up.
    std::filesystem::path ordner;
    // The options of the timed start that the start-up rest program carries.
    int Sensorstartwahl = 0;
    std::string Vorlaufzeit = "10";

private:
    Dateianfrage anfrage(bool speichern, std::string titel) const;
    void schreibfehler(const std::string& was, const std::string& grund);
    void zuGrossMelden(const Lesefehler& f);

    Rastplan& plan_;
    const Installation& inst_;
    Meldungen& meldungen_;
    Fenstertitel& titel_;
    Rasttabelle& tabelle_;
    Brauerruf& brauerruf_;
    Prozessansicht& ansicht_;
    KeineDateidialoge keine_;
    Dateidialoge* dialoge_ = &keine_;
};

}  // namespace sudlino
