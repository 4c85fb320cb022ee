#pragma once
// Protection of the smart-plug passwords in the settings file: a secret box
// (libsodium) under a per-user key file, written as one URL-safe base64 token behind
// a fixed mark, so the value holds no space and no ";". A value without the mark is
// a password in clear text (hand-edited or older file) and is taken as it is.
// Nothing here ever writes a password or a token into a message.
#include <filesystem>
#include <string>
#include <string_view>

namespace sudlino {

class Einstellungen;

inline constexpr std::string_view Passwortmarke = "geschuetzt:";

// $XDG_CONFIG_HOME/sudlino/passwortschluessel, else ~/.config/sudlino/passwortschluessel.
std::filesystem::path standardSchluesseldatei();

struct Entschluesselt {
    std::string klartext;
    bool beschaedigt = false;  // carried the mark but could not be opened: password empty
};

class Passwortschutz {
public:
    explicit Passwortschutz(std::filesystem::path schluesseldatei = standardSchluesseldatei());
    ~Passwortschutz();
    Passwortschutz(const Passwortschutz&) = delete;
    Passwortschutz& operator=(const Passwortschutz&) = delete;

    // A protected token with a nonce of its own, so equal passwords do not look equal
    // (the settings keep an unchanged password's token). Empty when the key file can
    // neither be read nor created (see fehler()).
    std::string schuetzen(std::string_view klartext);
    Entschluesselt entschluesseln(std::string_view wert);

    static bool istGeschuetzt(std::string_view wert) { return wert.starts_with(Passwortmarke); }

    // How many marked values could not be opened since the start (their password is
    // empty now); the owner may tell the user to enter them again.
    int beschaedigte() const { return beschaedigte_; }
    // Why the key could not be had (names only the key file, never a password).
    const std::string& fehler() const { return fehler_; }
    const std::filesystem::path& schluesseldatei() const { return datei_; }

private:
    bool schluesselBereit(bool anlegen);

    std::filesystem::path datei_;
    unsigned char* schluessel_ = nullptr;  // sodium_malloc'ed, 32 bytes
    bool geladen_ = false;
    std::string fehler_;
    int beschaedigte_ = 0;
};

// Lets the settings file write lines 96 … 99 protected and read them back, and say why
// they cannot be protected.
void verbindePasswortschutz(Einstellungen& einst, Passwortschutz& schutz);

}  // namespace sudlino
