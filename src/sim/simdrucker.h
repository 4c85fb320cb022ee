#pragma once
// The print dialog of "Log drucken" in the trace: the dry run cancels it (it has no
// printer). The brew sheet it writes as the window does, its charts drawn from the same
// curves as plain lines.
#include <cstdint>
#include <filesystem>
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
    bool schreibtBrauprotokolle() const override { return true; }
    bool brauprotokollSchreiben(const LogAnsicht& ansicht, const std::filesystem::path& pdf) override;

private:
    std::function<int64_t()> sekunde_;
    std::function<void(const std::string&)> zeile_;
};

}  // namespace sudlino
