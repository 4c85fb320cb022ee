/*
 * Encrypts and opens single password values with a key kept in a file of the user's own. The key
 * is loaded at the first use, through schluesselBereit, and then stays in memory until the object
 * ends. Only schuetzen may create or replace the key file; entschluesseln just reads it, since a
 * fresh key could not open an old token anyway. verbindePasswortschutz hooks both into the
 * settings. Failures come back as empty strings, with the reason or the count kept in the object.
 */
#include "persist/passwortschutz.h"

#include "base/systemfehler.h"
#include "core/einstellungen.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace sudlino {

namespace {
constexpr size_t Schluessellaenge = crypto_secretbox_KEYBYTES;

std::filesystem::path konfigurationsordner() {
    // Only an absolute path is accepted; otherwise the folder under HOME is used, and the
    // temporary folder if HOME is unset or empty.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return std::filesystem::temp_directory_path();
}

// read may deliver fewer bytes than asked for, so the loop goes on until n are there. An
// interrupted call is repeated; an end of file before n bytes is a failure.
bool liesGenau(int fd, unsigned char* ziel, size_t n) {
    size_t gelesen = 0;
    while (gelesen < n) {
        const ssize_t r = ::read(fd, ziel + gelesen, n - gelesen);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        gelesen += static_cast<size_t>(r);
    }
    return true;
}

bool schreibeGanz(int fd, const unsigned char* daten, size_t n) {
    size_t geschrieben = 0;
    while (geschrieben < n) {
        const ssize_t r = ::write(fd, daten + geschrieben, n - geschrieben);
        if (r < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or the loop could run forever without progress.
        if (r <= 0) return false;
        geschrieben += static_cast<size_t>(r);
    }
    return true;
}

// Missing and unusable are kept apart because they decide how a new key is put in place: linked
// without replacing anything, or renamed over the old file.
enum class Lesen { Ok, Fehlt, Unbrauchbar };

// Reads the key; a file that others may read is narrowed to the owner first.
Lesen liesSchluessel(const std::filesystem::path& p, unsigned char* ziel, std::string& fehler) {
    // O_NOFOLLOW refuses a symbolic link as the key file; the open then fails and the result is
    // Unbrauchbar, not Fehlt.
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return Lesen::Fehlt;
        fehler = systemfehler(p, errno);
        return Lesen::Unbrauchbar;
    }
    struct stat st {};
    Lesen ergebnis = Lesen::Unbrauchbar;
    // The checks ask the open descriptor, not the path, so they concern the very file that is
    // read. A key file of any other size is unusable.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(Schluessellaenge)) {
        // 0644 & 077 gives 044, so such a file is narrowed to 0600.
        if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
        if (liesGenau(fd, ziel, Schluessellaenge)) ergebnis = Lesen::Ok;
    }
    if (ergebnis != Lesen::Ok) fehler = p.string() + ": kein gültiger Schlüssel";
    ::close(fd);
    return ergebnis;
}

// Writes a fresh key beside the target and moves it into place. `ersetzen` replaces
// an unusable file; otherwise a key that another process created first wins.
bool legeSchluesselAn(const std::filesystem::path& p, bool ersetzen, std::string& fehler) {
    std::error_code ec;
    const auto ordner = p.parent_path();
    // Only a folder made here gets the mode 0700; an existing one keeps its rights.
    if (!ordner.empty() && !std::filesystem::is_directory(ordner, ec)) {
        std::filesystem::create_directories(ordner, ec);
        if (ec) {
            fehler = systemfehler(ordner, ec.value());
            return false;
        }
        ::chmod(ordner.c_str(), 0700);
    }
    unsigned char neu[Schluessellaenge];
    randombytes_buf(neu, sizeof neu);
    std::filesystem::path temp = p;
    temp += ".neu~" + std::to_string(::getpid());
    // O_EXCL insists on a new file, and the mode is narrow from the first moment, before any key
    // byte is written.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        fehler = systemfehler(temp, errno);
        sodium_memzero(neu, sizeof neu);
        return false;
    }
    // The bytes must reach the disk before the file gets its final name, or a power cut could
    // leave a key file without its content.
    const bool ok = schreibeGanz(fd, neu, sizeof neu) && ::fsync(fd) == 0;
    // From here on the key exists only in the file; the caller reads it back from there.
    sodium_memzero(neu, sizeof neu);
    // close stands first in the condition so that it also runs when writing failed.
    if (::close(fd) != 0 || !ok) {
        fehler = systemfehler(temp, errno);
        ::unlink(temp.c_str());
        return false;
    }
    // rename replaces the target, while link fails with EEXIST if it already exists. That is how
    // the key of a faster process survives.
    const int r = ersetzen ? ::rename(temp.c_str(), p.c_str()) : ::link(temp.c_str(), p.c_str());
    // Kept before unlink, which may change errno.
    const int nr = errno;
    ::unlink(temp.c_str());
    // EEXIST without `ersetzen` is a success: another process has put its key there, and the
    // caller reads that one.
    if (r != 0 && !(nr == EEXIST && !ersetzen)) {
        fehler = systemfehler(p, nr);
        return false;
    }
    return true;
}
}  // namespace

std::filesystem::path standardSchluesseldatei() { return konfigurationsordner() / "sudlino" / "passwortschluessel"; }

Passwortschutz::Passwortschutz(std::filesystem::path schluesseldatei) : datei_(std::move(schluesseldatei)) {
    // sodium_init gives a negative value only on failure; a repeated call gives 1. After a failure
    // schluessel_ stays null, and schluesselBereit answers false from then on.
    if (sodium_init() < 0) {
        fehler_ = "libsodium nicht verfügbar";
        return;
    }
    // sodium_malloc memory must go back through sodium_free, which also wipes it.
    schluessel_ = static_cast<unsigned char*>(sodium_malloc(Schluessellaenge));
}

Passwortschutz::~Passwortschutz() {
    if (schluessel_) sodium_free(schluessel_);
}

// Success is remembered, failure is not: each later call tries the file again.
bool Passwortschutz::schluesselBereit(bool anlegen) {
    if (geladen_) return true;
    if (!schluessel_) return false;
    std::string fehler;
    Lesen l = liesSchluessel(datei_, schluessel_, fehler);
    // The file is read again after the creation, so the key in memory is the one on disk even if
    // another process was first.
    if (l != Lesen::Ok && anlegen && legeSchluesselAn(datei_, l == Lesen::Unbrauchbar, fehler))
        l = liesSchluessel(datei_, schluessel_, fehler);
    geladen_ = l == Lesen::Ok;
    fehler_ = geladen_ ? std::string() : fehler;
    return geladen_;
}

std::string Passwortschutz::schuetzen(std::string_view klartext) {
    if (!schluesselBereit(true)) return {};

    // Layout: nonce, then authentication tag, then ciphertext. A password of 8 bytes takes 24 + 16
    // + 8 = 48 bytes, which make 64 base64 characters behind the mark.
    std::vector<unsigned char> roh(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klartext.size());
    // The nonce travels in front because opening needs it again; it is not secret, but must not
    // repeat under the same key.
    randombytes_buf(roh.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(roh.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(klartext.data()), klartext.size(), roh.data(),
                          schluessel_);
    const int variante = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string b64(sodium_base64_ENCODED_LEN(roh.size(), variante), '\0');
    sodium_bin2base64(b64.data(), b64.size(), roh.data(), roh.size(), variante);
    // The encoded length includes the closing NUL, which must not end up in the value.
    b64.resize(std::strlen(b64.c_str()));

    return std::string(Passwortmarke) + b64;
}

Entschluesselt Passwortschutz::entschluesseln(std::string_view wert) {
    if (!istGeschuetzt(wert)) return {std::string(wert), false};
    const std::string_view b64 = wert.substr(Passwortmarke.size());
    std::vector<unsigned char> roh(b64.size() + 1);
    size_t laenge = 0;
    const char* ende = nullptr;
    // Since `ende` is passed, the decoder may stop early at a foreign character and still report
    // success. The comparison with the end of the text catches that.
    const bool lesbar = sodium_base642bin(roh.data(), roh.size(), b64.data(), b64.size(), nullptr, &laenge, &ende,
                                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) == 0 &&
                        ende == b64.data() + b64.size();
    constexpr size_t kopf = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The length test must come before the subtraction below, which would wrap around for a short
    // token. A key that cannot be read counts as a damaged value too.
    if (!lesbar || laenge < kopf || !schluesselBereit(false)) {
        ++beschaedigte_;
        return {{}, true};
    }

    std::string klar(laenge - kopf, '\0');
    // The tag is checked before anything is decrypted, so a wrong key or a single changed byte
    // gives a failure and not a garbled password.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(klar.data()), roh.data() + crypto_secretbox_NONCEBYTES,
                                   laenge - crypto_secretbox_NONCEBYTES, roh.data(), schluessel_) != 0) {
        ++beschaedigte_;
        return {{}, true};
    }
    return {std::move(klar), false};
}

// The callbacks hold a reference to `schutz`, which must therefore outlive their use by `einst`.
void verbindePasswortschutz(Einstellungen& einst, Passwortschutz& schutz) {
    einst.passwortSchuetzen = [&schutz](std::string_view klartext) { return schutz.schuetzen(klartext); };
    // Only the text is passed on. A damaged value arrives as an empty password and can be noticed
    // through beschaedigte().
    einst.passwortEntschluesseln = [&schutz](std::string_view wert) { return schutz.entschluesseln(wert).klartext; };
    einst.passwortSchutzfehler = [&schutz] { return schutz.fehler(); };
}

}  // namespace sudlino
