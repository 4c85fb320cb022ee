#pragma once
// The guardian itself holds no driver (it stays small while the program lives): to switch
// off it starts `sudlino-notaus`, the program's drivers in a program of their own, hands
// it the plan on its standard input and reads which channel answered, one line each.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "waechter/notabschaltung.h"

namespace sudlino {

// Waits for the switch-off to end. A switcher that cannot be started or ends without a
// word is one channel that did not answer, named after it. `parallelport`, a claimed
// ppdev descriptor or -1, is handed on as descriptor 3 ("--parallelport 3").
std::vector<Notabschaltung::Kanal> notausStarten(const std::filesystem::path& programm,
                                                const std::filesystem::path& installation, const std::string& plan,
                                                int parallelport = -1);
inline constexpr int NotausParallelport = 3;

// The switcher's lines ("name;" and the channel's state, as the report writes it) and back.
std::string notausZeile(const Notabschaltung::Kanal& k);
std::vector<Notabschaltung::Kanal> notausZeilenLesen(std::string_view ausgabe);

}  // namespace sudlino
