#pragma once
// Only one Sensorlog per user: an exclusive lock on a file under the user's runtime
// directory, held for as long as the program runs. The kernel drops the lock when the
// process ends in any way, so a crash leaves nothing stale behind.
#include <filesystem>
#include <string>

namespace sudlino {

// $XDG_RUNTIME_DIR/HIDControl.lock; without one /run/user/<uid>, else the temporary
// directory with the user id in the name.
std::filesystem::path sperrdateiPfad();

class Einzelinstanz {
public:
    enum class Stand { Allein, Besetzt, Fehler };

    explicit Einzelinstanz(const std::filesystem::path& sperrdatei);
    ~Einzelinstanz();
    Einzelinstanz(const Einzelinstanz&) = delete;
    Einzelinstanz& operator=(const Einzelinstanz&) = delete;

    // Besetzt: another instance holds the lock. Fehler: the lock file could not be made.
    Stand stand() const { return stand_; }
    const std::string& fehler() const { return fehler_; }

private:
    int fd_ = -1;
    Stand stand_ = Stand::Fehler;
    std::string fehler_;
};

}  // namespace sudlino
