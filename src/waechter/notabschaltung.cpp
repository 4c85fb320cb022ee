/*
 * Turns the record of a switch-off into "key;value" lines and back, stores it through the text
 * file helpers, and words it for the user. Writing goes from the record through
 * notabschaltungszeilen() to the file; reading takes the reverse path and yields nothing when the
 * file cannot be read or its lines do not make a report. The two channel state functions are
 * shared with the switcher's output, so both sides must keep to the same state texts.
 */
#include "waechter/notabschaltung.h"

#include <ctime>

#include "base/textdatei.h"

namespace sudlino {

namespace {
constexpr size_t Grenze = 64 * 1024;

// The time of day of "dd.mm.yyyy hh:mm:ss"; the whole text when it has no blank.
std::string uhrzeit(const std::string& stempel) {
    const auto blank = stempel.find(' ');
    return blank == std::string::npos ? stempel : stempel.substr(blank + 1);
}
}  // namespace

// aus takes precedence: a channel with both flags set is written as "aus" and loses belegt when
// read back.
std::string kanalzustand(const Notabschaltung::Kanal& k) {
    return k.aus ? "aus" : k.belegt ? Belegttext : "keine Antwort";
}

// Any text other than the two known ones leaves both flags false, which reads as "keine Antwort".
Notabschaltung::Kanal kanalAusZustand(std::string name, std::string_view zustand) {
    return {std::move(name), zustand == "aus", zustand == Belegttext};
}

std::vector<std::string> notabschaltungszeilen(const Notabschaltung& n) {
    std::vector<std::string> z = {"Ende;" + n.ende, "Ausgeschaltet;" + n.ausgeschaltet, "Grund;" + n.grund};
    for (const auto& k : n.kanaele) z.push_back("Kanal;" + k.name + ";" + kanalzustand(k));
    return z;
}

std::optional<Notabschaltung> notabschaltungAusZeilen(const std::vector<std::string>& zeilen) {
    Notabschaltung n;
    for (const auto& zeile : zeilen) {
        // A NUL is no text the guardian wrote: the file is damaged.
        if (zeile.find('\0') != std::string::npos) return std::nullopt;
        const auto trenner = zeile.find(';');
        if (trenner == std::string::npos) continue;
        const std::string_view schluessel = std::string_view(zeile).substr(0, trenner);
        std::string wert = zeile.substr(trenner + 1);
        // A repeated key overwrites the earlier value, whereas "Kanal" lines add up in file order.
        if (schluessel == "Ende") n.ende = std::move(wert);
        else if (schluessel == "Ausgeschaltet") n.ausgeschaltet = std::move(wert);
        else if (schluessel == "Grund") n.grund = std::move(wert);
        else if (schluessel == "Kanal") {
            // The name may contain semicolons but no state text does, so the last one separates
            // them: "Karte;2;aus" gives the name "Karte;2" and the state "aus".
            const auto zweiter = wert.rfind(';');
            if (zweiter == std::string::npos) continue;
            n.kanaele.push_back(kanalAusZustand(wert.substr(0, zweiter), std::string_view(wert).substr(zweiter + 1)));
        }
    }
    // Only the two times are required; the reason and the channel list may be empty.
    if (n.ende.empty() || n.ausgeschaltet.empty()) return std::nullopt;
    return n;
}

std::optional<Notabschaltung> notabschaltungLesen(const std::filesystem::path& datei) {
    const auto zeilen = leseZeilen(datei, Grenze);
    if (!zeilen) return std::nullopt;
    return notabschaltungAusZeilen(*zeilen);
}

bool notabschaltungSchreiben(const std::filesystem::path& datei, const Notabschaltung& n) {
    return schreibeZeilen(datei, notabschaltungszeilen(n));
}

std::string notabschaltungstext(const Notabschaltung& n) {
    std::string text = "Sudlino wurde am " + n.ende + " unerwartet beendet; alle Ausgänge wurden um " +
                       uhrzeit(n.ausgeschaltet) + " ausgeschaltet.";
    std::string stumm, belegt;
    for (const auto& k : n.kanaele) {
        if (k.aus) continue;
        // Silent and held channels go into separate lists because the user is told something
        // different about each; those that are off are not named.
        std::string& liste = k.belegt ? belegt : stumm;
        liste += (liste.empty() ? "" : ", ") + k.name;
    }
    if (!stumm.empty()) text += "\rKeine Antwort von: " + stumm + " – bitte prüfen!";
    if (!belegt.empty()) text += "\rNicht ausgeschaltet, noch von einem Programm geöffnet: " + belegt + " – bitte prüfen!";
    return text;
}

std::string zeitstempel(long long sekunden) {
    const std::time_t t = static_cast<std::time_t>(sekunden);
    std::tm tm{};
    localtime_r(&t, &tm);
    char puffer[32];
    // With a four-digit year this gives 19 characters, well within the buffer. uhrzeit() relies on
    // the blank between date and time.
    std::strftime(puffer, sizeof puffer, "%d.%m.%Y %H:%M:%S", &tm);
    return puffer;
}

}  // namespace sudlino
