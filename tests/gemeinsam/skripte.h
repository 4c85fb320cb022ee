#pragma once
// Small shell scripts for tests of what the program starts, and waiting for what they do.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "base/programmstarter.h"
#include "gemeinsam/tempordner.h"

namespace sudlino::test {

// Writes an executable script (mode 0755) with the body after "#!/bin/sh".
inline void schreibeSkript(const std::filesystem::path& p, std::string_view rumpf) {
    std::filesystem::create_directories(p.parent_path());
    schreibeRoh(p, "#!/bin/sh\n" + std::string(rumpf) + "\n");
    std::filesystem::permissions(p, std::filesystem::perms(0755));
}

// The eight switch scripts of an installation (Batch\Heizung-Ein … Alarm-Aus, as ".sh"),
// each noting "<output> <Ein|Aus>" in Batch/protokoll.
inline void schaltskripteAnlegen(const std::filesystem::path& installation) {
    for (const char* ausgang : {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"})
        for (const char* stellung : {"Ein", "Aus"})
            schreibeSkript(installation / "Batch" / (std::string(ausgang) + "-" + stellung + ".sh"),
                           std::string("echo '") + ausgang + " " + stellung + "' >> \"" +
                               (installation / "Batch" / "protokoll").string() + "\"");
}

// Polls until `bedingung` holds or `ms` have passed.
inline bool warteBis(const std::function<bool()>& bedingung, int ms = 20000) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() >= ende) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A temporary installation and the program starter on it.
struct Skriptinstallation {
    Tempordner t;
    Installation inst{t.pfad};
    Programmstarter starter{inst};
};

}  // namespace sudlino::test
