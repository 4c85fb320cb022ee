/*
 * Turns the rest table into positional text lines and back, and does the same for the start-up
 * program, which adds six settings lines. The lines carry no keys, so the reading order in
 * stufeEins and stufeZwei has to mirror the writing order in rezeptzeilen. One Zeilenleser passes
 * through all stages and its position is the shared state: lade runs both stages, and
 * StarteinstellungenLaden goes on with the same reader. Values go straight into the caller's plan,
 * so a recipe reported as corrupt may already have changed part of it.
 */
#include "persist/rezeptdatei.h"

#include "base/installation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/textdatei.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {
using Zeilen = std::vector<std::string>;

// Reads a file line by line from its current position, as the recipe reader does:
// nothing while the file is not open, an empty text past its end. A line with a NUL
// byte is damaged; its NUL never reaches the rest table.
class Zeilenleser {
public:
    explicit Zeilenleser(const std::filesystem::path& pfad) : zeilen_(leseZeilen(pfad, Rezeptgrenze, &fehler_)) {}
    explicit Zeilenleser(Zeilen zeilen) : zeilen_(std::move(zeilen)) {}
    bool offen() const { return zeilen_.has_value(); }
    // A file that is not open also counts as at its end, so after a false result naechste can be
    // dereferenced.
    bool amEnde() const { return !zeilen_ || pos_ >= zeilen_->size(); }
    std::optional<std::string> naechste() {
        if (!zeilen_) return std::nullopt;
        if (pos_ >= zeilen_->size()) return std::string();
        std::string& z = (*zeilen_)[pos_++];
        if (z.find('\0') != std::string::npos) {
            beschaedigt_ = true;
            z = einzeilig(z);
        }
        return z;
    }
    bool beschaedigt() const { return beschaedigt_; }
    const Lesefehler& fehler() const { return fehler_; }

private:
    // Has to stay declared before zeilen_: members are initialised in this order, and leseZeilen
    // fills fehler_ while zeilen_ is being built.
    Lesefehler fehler_;
    std::optional<Zeilen> zeilen_;
    size_t pos_ = 0;
    bool beschaedigt_ = false;
};

std::string flagText(bool an) { return an ? "TRUE" : "FALSE"; }

// An entry number 0 … 10; "-1", any other number outside and a missing line: none (-1).
int funktionsnummer(const std::optional<std::string>& zeile) {
    // Text that is no whole number gives 0 as well, so "abc" gives 0 while "11" gives -1.
    if (!zeile || zeile->empty()) return 0;
    const auto n = alsGanzzahl(*zeile);
    if (!n) return 0;
    return *n >= 0 && *n <= 10 ? static_cast<int>(*n) : -1;
}

// Lines 1 … 70; false at the first line that must be a flag and is none. A number
// outside its range gets the editor's replacement and makes the recipe corrupt.
bool stufeEins(Zeilenleser& leser, Rastplan& plan, bool& korrupt) {
    // Leaves the numbers and flags of the plan untouched when there is no file; reading on would
    // judge empty texts instead.
    if (!leser.offen()) return false;
    auto text = [&] { return leser.naechste().value_or(std::string()); };
    // A bad number does not stop the reading. It only raises korrupt, which is never reset here,
    // so one bad line among good ones is still reported.
    auto zahl = [&](std::string& feld, const Zahlbereich& bereich) {
        const auto z = zahlfeld(text(), bereich);
        if (!z) korrupt = true;
        feld = z ? *z : std::string(bereich.ersatz);
    };
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        zahl(plan[k].Solltemp, Solltempbereich);
        zahl(plan[k].Solldauer, Dauerbereich);
    }
    for (int k = 1; k <= Rastplan::Anzahl; ++k) zahl(plan[k].RWEin, Dauerbereich);
    for (int k = 1; k <= Rastplan::Anzahl; ++k) zahl(plan[k].RWAus, Dauerbereich);
    for (bool Rast::*feld : {&Rast::Rastwahl, &Rast::Brauerruf, &Rast::Ruehrwerk})
        for (int k = 1; k <= Rastplan::Anzahl; ++k) {
            const auto f = rezeptflag(text());
            if (!f) return false;
            plan[k].*feld = *f;
        }
    return true;
}

// Lines 71 … 130, each line by itself with its default.
void stufeZwei(Zeilenleser& leser, Rastplan& plan) {
    for (int k = 1; k <= Rastplan::Anzahl; ++k) plan[k].RastMelde = leser.naechste().value_or(std::string());
    for (int k = 1; k <= Rastplan::Anzahl; ++k)
        plan[k].RastName = leser.naechste().value_or("Rast " + std::to_string(k));
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        const auto z = leser.naechste();
        plan[k].RastTyp = z && !z->empty() ? *z : std::string(RastTyp::Ueber);
    }
    for (int Rast::*feld : {&Rast::ZF_HA, &Rast::ZF_RA, &Rast::ZF_RE})
        for (int k = 1; k <= Rastplan::Anzahl; ++k) plan[k].*feld = funktionsnummer(leser.naechste());
}

RezeptErgebnis lade(Zeilenleser& leser, Rastplan& plan) {
    RezeptErgebnis e;
    bool zahlFalsch = false;
    e.RezeptKorrupt = !stufeEins(leser, plan, zahlFalsch);
    stufeZwei(leser, plan);
    // Asked only after both stages, because a NUL in the later lines is noticed while stufeZwei
    // reads them. zahlFalsch is separate since stufeEins still returns true after replacing a
    // number.
    e.RezeptKorrupt = e.RezeptKorrupt || zahlFalsch || leser.beschaedigt();
    e.lesefehler = leser.fehler();
    return e;
}

// Compared exactly with the line read, so a caption has to be spelled here just as it is saved.
constexpr std::array<std::string_view, 3> Alarmmodi{"Alarm pulsen", "Alarm still", "Alarm aktiv"};
constexpr std::array<std::string_view, 5> Anzeigemodi{"Gesamtrast", "Gesamtheizzeit", "Gesamtkühlzeit",
                                                      "Gesamtprozeß", "ETA"};

template <size_t N>
void nimmBekannten(Zeilenleser& leser, const std::array<std::string_view, N>& bekannt, std::string& ziel) {
    // An unknown text still uses up its line, which keeps the following settings in step; the
    // target then keeps its value.
    if (leser.amEnde()) return;
    const std::string z = *leser.naechste();
    if (std::find(bekannt.begin(), bekannt.end(), z) != bekannt.end()) ziel = z;
}
}  // namespace

std::optional<bool> rezeptflag(std::string_view text) {
    std::string gross(text);
    // Converts ASCII letters by hand, so the result does not depend on the locale.
    std::transform(gross.begin(), gross.end(), gross.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (gross == "TRUE") return true;
    if (gross == "FALSE") return false;
    if (const auto x = alsZahl(text)) return *x != 0.0;
    return std::nullopt;
}

std::vector<std::string> rezeptzeilen(const Rastplan& plan) {
    Zeilen z;
    z.reserve(Rezeptzeilen);
    for (int k = 1; k <= Rastplan::Anzahl; ++k) {
        z.push_back(plan[k].Solltemp);
        z.push_back(plan[k].Solldauer);
    }
    for (std::string Rast::*feld : {&Rast::RWEin, &Rast::RWAus})
        for (int k = 1; k <= Rastplan::Anzahl; ++k) z.push_back(plan[k].*feld);
    for (bool Rast::*feld : {&Rast::Rastwahl, &Rast::Brauerruf, &Rast::Ruehrwerk})
        for (int k = 1; k <= Rastplan::Anzahl; ++k) z.push_back(flagText(plan[k].*feld));
    for (std::string Rast::*feld : {&Rast::RastMelde, &Rast::RastName, &Rast::RastTyp})
        for (int k = 1; k <= Rastplan::Anzahl; ++k) z.push_back(plan[k].*feld);
    for (int Rast::*feld : {&Rast::ZF_HA, &Rast::ZF_RA, &Rast::ZF_RE})
        for (int k = 1; k <= Rastplan::Anzahl; ++k) z.push_back(std::to_string(plan[k].*feld));
    return z;
}

bool RezeptSpeichern(const std::filesystem::path& pfad, const Rastplan& plan, std::string* fehler) {
    return schreibeZeilen(pfad, rezeptzeilen(plan), fehler);
}

RezeptErgebnis RezeptLaden(const std::filesystem::path& pfad, Rastplan& plan) {
    Zeilenleser leser(pfad);
    return lade(leser, plan);
}

RezeptErgebnis RezeptAusZeilen(std::vector<std::string> zeilen, Rastplan& plan) {
    Zeilenleser leser(std::move(zeilen));
    return lade(leser, plan);
}

std::string Rezeptname(std::string_view pfad) { return nameOhneEndung(pfad); }

bool StarteinstellungenSpeichern(const std::filesystem::path& pfad, const Rastplan& plan,
                                 std::string_view alarmmodus, std::string_view anzeigemodus, int sensorstartwahl,
                                 std::string_view vorlaufzeit, std::string* fehler) {
    Zeilen z = rezeptzeilen(plan);
    z.emplace_back(alarmmodus);
    z.emplace_back(anzeigemodus);
    // One choice becomes three flags: 2 is written as FALSE, TRUE, FALSE, and 0 as three times
    // FALSE.
    for (int i = 1; i <= 3; ++i) z.push_back(flagText(sensorstartwahl == i));
    z.emplace_back(vorlaufzeit);
    return schreibeZeilen(pfad, z, fehler);
}

StarteinstellungenErgebnis StarteinstellungenLaden(const std::filesystem::path& pfad, Rastplan& plan,
                                                   const Starteinstellungen& vorgaben) {
    Zeilenleser leser(pfad);
    const RezeptErgebnis rezept = lade(leser, plan);
    // Starts from the defaults; each step below overwrites a value only when its line is usable.
    StarteinstellungenErgebnis e{rezept.RezeptKorrupt, vorgaben, rezept.lesefehler};
    nimmBekannten(leser, Alarmmodi, e.werte.Alarmmodus);
    nimmBekannten(leser, Anzeigemodi, e.werte.Anzeigemodus);

    std::array<std::optional<bool>, 3> sensor;
    // Takes all three lines before judging them, so that Vorlaufzeit is still read from its own
    // line when one of them is no flag.
    for (auto& s : sensor)
        if (!leser.amEnde()) s = rezeptflag(*leser.naechste());
    if (std::all_of(sensor.begin(), sensor.end(), [](const auto& s) { return s.has_value(); })) {
        // Three valid FALSE lines mean no sensor file and override the default, so the value is
        // cleared first.
        e.werte.Sensorstartwahl = 0;
        for (int i = 0; i < 3; ++i)
            if (*sensor[static_cast<size_t>(i)]) e.werte.Sensorstartwahl = i + 1;  // a later line wins
    }

    if (!leser.amEnde()) {
        const std::string z = *leser.naechste();
        const auto n = alsGanzzahl(z);
        // The number serves only for the range check; the text is kept as it was read.
        if (n && *n >= 0 && *n <= 99) e.werte.Vorlaufzeit = z;
    }
    return e;
}

}  // namespace sudlino
