#pragma once
// Switches every channel of a plan off, with the program's own drivers, built afresh for
// the plan and nothing else: a loop that never runs (every driver delivers its last order
// itself when it is finished), no window, no dialog that waits (a script that cannot be
// started counts as a channel that did not answer).
#include <filesystem>
#include <string>
#include <vector>

#include "io/outputs/ausgabetreiber.h"
#include "waechter/notabschaltung.h"

namespace sudlino {

struct Abschaltrunden {
    int runden = 3;         // every channel is sent off this often, answered or not
    int hoechstens = 10;    // and more often while one does not answer
    int abstandMs = 300;    // between rounds
    int antwortMs = 2000;   // longest wait for each answer due
};

// The channels of `plan` and whether each answered in the end; none when the plan uses none.
std::vector<Notabschaltung::Kanal> allesAusschalten(const std::string& plan, const std::filesystem::path& installation,
                                                   const Abschaltrunden& r = {}, Treiberbausatz bausatz = {});

}  // namespace sudlino
