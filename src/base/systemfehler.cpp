/*
 * Turns errno numbers and error codes into message text. The variants for a path and for a
 * std::error_code lead to the errno overload, which looks the number up in a constant table and
 * falls back to the C library's wording. The functions keep no state of their own, and the caller
 * supplies the error number.
 */
#include "base/systemfehler.h"

#include <cerrno>
#include <cstring>

namespace sudlino {

namespace {

struct Fehlertext {
    int nr;
    const char* text;
};

// The errors a file, a device or a socket of this program meets.
constexpr Fehlertext Fehlertexte[] = {
    {EPERM, "Vorgang nicht erlaubt"},
    {ENOENT, "Datei oder Ordner nicht gefunden"},
    {EINTR, "Unterbrochen"},
    {EIO, "Ein-/Ausgabefehler des Datenträgers oder Geräts"},
    {ENXIO, "Gerät nicht vorhanden"},
    {E2BIG, "Zu viele Argumente"},
    {ENOEXEC, "Keine ausführbare Programmdatei"},
    {EBADF, "Ungültiger Dateideskriptor"},
    {EAGAIN, "Vorübergehend nicht verfügbar, bitte erneut versuchen"},
    {ENOMEM, "Nicht genug Arbeitsspeicher"},
    {EACCES, "Keine Berechtigung"},
    {EBUSY, "Gerät oder Datei ist belegt"},
    {EEXIST, "Datei existiert bereits"},
    {EXDEV, "Nicht über Datenträgergrenzen hinweg möglich"},
    {ENODEV, "Gerät nicht vorhanden"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {EISDIR, "Ist ein Ordner, keine Datei"},
    {EINVAL, "Ungültiger Wert"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EMFILE, "Zu viele offene Dateien"},
    {ENOTTY, "Kein serielles Gerät"},
    {ETXTBSY, "Programmdatei ist belegt"},
    {EFBIG, "Datei zu groß"},
    {ENOSPC, "Kein Platz mehr auf dem Datenträger"},
    {ESPIPE, "Nicht positionierbar"},
    {EROFS, "Datenträger ist schreibgeschützt"},
    {EMLINK, "Zu viele Verweise"},
    {EPIPE, "Verbindung unterbrochen"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ENOTEMPTY, "Ordner ist nicht leer"},
    {ELOOP, "Zu viele symbolische Verweise"},
    {EDQUOT, "Speicherkontingent erschöpft"},
    {EADDRINUSE, "Adresse wird bereits verwendet"},
    {EADDRNOTAVAIL, "Adresse auf diesem Rechner nicht verfügbar"},
    {ENETDOWN, "Netzwerk ist nicht aktiv"},
    {ENETUNREACH, "Netzwerk nicht erreichbar"},
    {ECONNRESET, "Verbindung von der Gegenseite zurückgesetzt"},
    {ETIMEDOUT, "Zeitüberschreitung"},
    {ECONNREFUSED, "Verbindung abgelehnt"},
    {EHOSTUNREACH, "Rechner nicht erreichbar"},
};

}  // namespace

std::string systemfehlertext(int nr) {
    // A linear scan over a short table; the first entry with the number wins.
    for (const auto& f : Fehlertexte)
        if (f.nr == nr) return f.text;
    // 0 has no entry either, so it ends here as "Systemfehler 0 (…)". strerror may reuse its
    // buffer on a later call, but the concatenation copies the text at once.
    return "Systemfehler " + std::to_string(nr) + " (" + std::strerror(nr) + ")";
}

// Taking the number as an argument keeps the message independent of errno changing while the
// strings are built.
std::string systemfehler(const std::filesystem::path& pfad, int nr) { return pfad.string() + ": " + systemfehlertext(nr); }

std::string systemfehlertext(const std::error_code& ec) {
    // The table is keyed by errno values, which these two categories use on POSIX systems. Another
    // category, such as that of iostream errors, may give the same number a different meaning, so
    // its own message() is used.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return systemfehlertext(ec.value());
    return ec.message();
}

}  // namespace sudlino
