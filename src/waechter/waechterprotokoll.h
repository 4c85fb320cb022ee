#pragma once
// Between the program and its guardian: one message per datagram of a local seqpacket
// socket pair, its first byte the kind. The program's end of the pair closes when the
// program dies, however it dies; that, without the goodbye before it, is the death.
#include <cstddef>
#include <string>
#include <string_view>

namespace sudlino::waechterprotokoll {

// Program → guardian.
constexpr char Plan = 'P';        // + the switch-off plan (abschaltplan)
constexpr char Herzschlag = 'H';  // once a second
constexpr char Grenze = 'Z';      // + whole seconds without a beat that count as a freeze
constexpr char Abschied = 'E';    // the program ends in order, its outputs are off
constexpr char Absturz = 'X';     // + one byte, the signal: a crash, from its handler
constexpr char Parallelport = 'L';  // with the program's claimed ppdev descriptor (SCM_RIGHTS)
// Guardian → program.
constexpr char Bereit = 'B';      // it has started and waits
constexpr char Stillstand = 'F';  // no beat within the limit: every output is being switched off

// Larger than any plan.
constexpr size_t Hoechstlaenge = 64 * 1024;
// The descriptor the guardian finds its end of the pair on.
constexpr int Descriptor = 3;

// One message with a descriptor beside it (SCM_RIGHTS); false when it did not go.
bool sendeMitDescriptor(int fd, std::string_view nachricht, int descriptor);
// One message, and the descriptor that came with it (-1 without one). Nothing read: an
// empty message with `ende` telling whether the other end has gone (else it would block).
struct Empfangen {
    std::string nachricht;
    int descriptor = -1;
    bool ende = false;
};
Empfangen empfange(int fd);

}  // namespace sudlino::waechterprotokoll
