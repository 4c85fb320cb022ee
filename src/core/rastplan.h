#pragma once
// The rest program: exactly ten rests numbered 1 … 10, their persisted fields (as the
// texts their controls hold), their run-time fields and the ten latched add-on
// function flags.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/auswahlen.h"

namespace sudlino {

namespace RastTyp {
inline constexpr std::string_view Ueber = "Bei Rasttemperaturüberschreitung";
inline constexpr std::string_view Unabhaengig = "Temperaturunabhängig";
inline constexpr std::string_view Unter = "Bei Rasttemperaturunterschreitung";
}  // namespace RastTyp

// The range of a rest's number field and the text a value outside it is replaced by: the
// editor's check, and the same when a recipe is read, so no program asks for more.
struct Zahlbereich {
    int64_t min, max;
    std::string_view ersatz;
};
inline constexpr Zahlbereich Solltempbereich{0, 110, "20"};
inline constexpr Zahlbereich Dauerbereich{0, 9999, "60"};  // Solldauer, RWEin, RWAus
// The field's text in its plain form ("0042" → "42", an empty field "0"); nothing for a
// text that is no whole number within the range.
std::optional<std::string> zahlfeld(std::string_view text, const Zahlbereich& bereich);

struct Rast {
    // persisted
    bool Rastwahl = false;
    std::string RastName = "Rast";
    std::string Solltemp = "20";
    std::string Solldauer = "60";
    std::string RastTyp = std::string(sudlino::RastTyp::Ueber);
    bool Brauerruf = false;
    std::string RastMelde;
    bool Ruehrwerk = false;
    std::string RWEin = "60";
    std::string RWAus = "60";
    int ZF_HA = 0;  // 0 "keine Funktion", 1 … 10, -1 no entry chosen
    int ZF_RA = 0;
    int ZF_RE = 0;
    // run-time
    std::string Restdauer = "0";
    int Fortschritt = 0;
    bool RastphaseBegonnen = false;
    bool Nullrast = false;

    int solltempZahl() const;   // whole numbers; a text that is none counts as 0
    int solldauerZahl() const;
    int restdauerZahl() const;
};

class Rastplan {
public:
    static constexpr int Anzahl = 10;

    Rast& operator[](int n) { return rasten_[static_cast<size_t>(n)]; }
    const Rast& operator[](int n) const { return rasten_[static_cast<size_t>(n)]; }

    bool zusatzfunktion(int k) const { return zusatz_[static_cast<size_t>(k)]; }
    void setzeZusatzfunktion(int k) {
        if (k >= 1 && k <= Anzahl) zusatz_[static_cast<size_t>(k)] = true;
    }
    void loescheZusatzfunktionen() { zusatz_.fill(false); }

    // Sum of the ten remaining times.
    int Restsumme() const;

    // Unit factor of the rest times: 1 for minutes, else 60 (minutes per unit), also for
    // a list left without a selection.
    static int einheitsfaktor(std::optional<Zeiteinheit> rastzeiteinheit) {
        return rastzeiteinheit == Zeiteinheit::Minuten ? 1 : 60;
    }
    // Seconds per stirrer time unit; hours for a list without a selection.
    static int ruehrwerkSekunden(std::optional<Zeiteinheit> einheit) {
        return static_cast<int>(dauerMs(einheit.value_or(Zeiteinheit::Stunden)) / 1000);
    }

private:
    std::array<Rast, Anzahl + 1> rasten_{};   // element 0 unused
    std::array<bool, Anzahl + 1> zusatz_{};   // element 0 unused
};

}  // namespace sudlino
