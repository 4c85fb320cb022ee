#pragma once
// The recipe commands of the page "Brauprozess" and the start-up rest program:
// "Speichern" (BitBtn9), "  Laden    " (BitBtn8), "Settings speichern" (Button17).
#include <filesystem>
#include <string>

#include "base/dateidialoge.h"

namespace sudlino {

class Sudlino;

inline constexpr const char* Starteinstellungsdatei = "Setup\\settings.txt";

class Rezeptbefehle {
public:
    explicit Rezeptbefehle(Sudlino& s) : s_(s) {}

    void Speichern();          // BitBtn9
    void Laden();              // BitBtn8
    void SettingsSpeichern();  // Button17
    // "Setup\settings.txt" into the rest table, the captions of Button1 and Button31 and
    // the two options of the timed start; then the progress display takes its form.
    // Rezeptname stays. False when the file does not exist.
    bool StarteinstellungenLaden();

    void setzeDialoge(Dateidialoge& d) { dialoge_ = &d; }

    // Initial folder of both dialogs, set at start-up.
    std::filesystem::path ordner;
    // The options of the timed start that the start-up rest program carries.
    int Sensorstartwahl = 0;
    std::string Vorlaufzeit = "10";

private:
    Dateianfrage anfrage(bool speichern, std::string titel) const;
    void schreibfehler(const std::string& was, const std::string& grund);

    Sudlino& s_;
    KeineDateidialoge keine_;
    Dateidialoge* dialoge_ = &keine_;
};

}  // namespace sudlino
