#pragma once
// What the output dispatcher told the window's port and sum fields last.
#include <string>

#include "io/outputs/relaisausgabe.h"

namespace sudlino::test {

struct Portfeld {
    explicit Portfeld(RelaisAusgabe& a) {
        a.portGemeldet.verbinden([this](const std::string* p, bool fehler) {
            text = fehler ? "Err" : p ? *p : "";
            ++meldungen;
        });
        a.kartenfehler.verbinden([this] {
            text = "Err";
            ++meldungen;
        });
        a.lptSumme.verbinden([this](int s) { summe = s; });
    }
    std::string text;  // the port, "Err" for a failure, empty for neither
    int meldungen = 0;
    int summe = -1;
};

}  // namespace sudlino::test
