#pragma once
// The guardian of the fault brews, in virtual time: it takes the other end of the
// program's pair as the real guardian does and hears its plan, limit and beats; when the
// program freezes beyond the limit it switches every output off at the switches and tells
// the program, and when the program dies it switches off at once. It checks what only it
// can see: a living program beats every second (so the real guardian never switches off a
// program that runs), and at the death it holds the plan of the program's last send.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "io/outputs/relaisausgabe.h"
#include "ui/sudlino.h"

namespace sudlino {

class Simwaechter {
public:
    // `schalter` are the switches its off reaches; `verletzt` gets what it found.
    Simwaechter(const Sudlino& s, Ausgabekanal& schalter, std::function<void(const std::string&)> verletzt);
    ~Simwaechter();
    Simwaechter(const Simwaechter&) = delete;
    Simwaechter& operator=(const Simwaechter&) = delete;

    // For Waechteranbindung::setzeStarter.
    std::optional<pid_t> starten(int ende);
    // Hears the program to virtual ms `jetzt`.
    void hoeren(uint64_t jetzt);
    // The program stands still from `von` on (its loop is stopped by the caller): the
    // moment the limit runs out, if the guardian is watching by then.
    std::optional<uint64_t> faellig() const;
    // That moment has come: the word to the program, then every output off.
    void stillstand();
    // The program stood still, with or without the guardian acting: the next beat may
    // come late.
    void gestanden() { gestanden_ = true; }
    // The program has died at `jetzt`.
    void tod(uint64_t jetzt);
    // Hears every send of the program (register with mithoeren): the plan in force then.
    Ausgabekanal& horcher() { return horcher_; }

private:
    struct Horcher : Ausgabekanal {
        explicit Horcher(const Sudlino& s) : s_(s) {}
        void senden(const Relaiswerte&) override;
        const Sudlino& s_;
        std::string plan;
        uint64_t stand = UINT64_MAX;
    };
    void ausschalten();

    Ausgabekanal& schalter_;
    std::function<void(const std::string&)> verletzt_;
    Horcher horcher_;
    int fd_ = -1;
    std::string plan_;
    int grenzeMs_ = 10000;
    std::optional<uint64_t> letzterSchlag_;
    bool abschied_ = false;
    bool gestanden_ = false;
};

}  // namespace sudlino
