#pragma once
// The print dialog of "Log drucken" in the trace: the dry run cancels it (it has no
// charts to print).
#include <cstdint>
#include <functional>
#include <string>

#include "log/logansicht.h"

namespace sudlino {

class Simdrucker : public Logdrucker {
public:
    // `zeile` gets each dialog as a trace line (without its end); `sekunde` tells the time.
    Simdrucker(std::function<int64_t()> sekunde, std::function<void(const std::string&)> zeile)
        : sekunde_(std::move(sekunde)), zeile_(std::move(zeile)) {}

    // {"t":…,"Druckdialog":"Log drucken","Titel":…,"Fusszeile":…,"Gedruckt":false}
    Druckergebnis drucken(const LogAnsicht& ansicht) override;

private:
    std::function<int64_t()> sekunde_;
    std::function<void(const std::string&)> zeile_;
};

}  // namespace sudlino
