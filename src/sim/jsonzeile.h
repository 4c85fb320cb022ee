#pragma once
// One JSON object per line, appended field by field into one buffer: the trace writes
// one of these a virtual second, so no value is made as a string of its own first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bedienung.h"

namespace sudlino {

// A string literal: quotes, backslash and control characters escaped, UTF-8 passed
// through, a byte that is no part of a well-formed UTF-8 sequence written as \ufffd.
void jsonTextAnhaengen(std::string& aus, std::string_view text);
void jsonGanzzahlAnhaengen(std::string& aus, long long x);
// A number with one decimal ("63.5"), as the program shows temperatures.
void jsonZahl1Anhaengen(std::string& aus, double x);
inline void jsonFlagAnhaengen(std::string& aus, bool b) { aus += b ? "true" : "false"; }
// The shortest text that reads back as the same number; null for NaN and infinity.
void jsonZahlAnhaengen(std::string& aus, double x);

// The same as texts of their own.
std::string jsonText(std::string_view text);
std::string jsonGanzzahl(long long x);
std::string jsonZahl1(double x);
inline std::string jsonFlag(bool b) { return b ? "true" : "false"; }

class JsonZeile {
public:
    // Appends to `aus`, which may hold earlier lines.
    explicit JsonZeile(std::string& aus) : aus_(aus) { aus_ += '{'; }

    // The name of the next field; its value is appended by the caller.
    std::string& feld(std::string_view name) {
        if (!erstes_) aus_ += ',';
        erstes_ = false;
        jsonTextAnhaengen(aus_, name);
        aus_ += ':';
        return aus_;
    }
    JsonZeile& text(std::string_view name, std::string_view wert) {
        jsonTextAnhaengen(feld(name), wert);
        return *this;
    }
    JsonZeile& ganzzahl(std::string_view name, long long wert) {
        jsonGanzzahlAnhaengen(feld(name), wert);
        return *this;
    }
    // An array of `anzahl` values, element i (1-based) appended by f(aus, i).
    template <class F>
    JsonZeile& liste(std::string_view name, int anzahl, F&& f) {
        jsonListeAnhaengen(feld(name), anzahl, f);
        return *this;
    }
    // Closes the object (no line end).
    void schliessen() { aus_ += '}'; }

    template <class F>
    static void jsonListeAnhaengen(std::string& aus, int anzahl, F&& f) {
        aus += '[';
        for (int i = 1; i <= anzahl; ++i) {
            if (i > 1) aus += ',';
            f(aus, i);
        }
        aus += ']';
    }

private:
    std::string& aus_;
    bool erstes_ = true;
};

}  // namespace sudlino

namespace sudlino {

// The fields of an observed object as one JSON object, appended to `aus`.
class JsonSchreiber : public Zustandsschreiber {
public:
    explicit JsonSchreiber(std::string& aus) : z_(aus) {}
    ~JsonSchreiber() override { z_.schliessen(); }
    JsonSchreiber(const JsonSchreiber&) = delete;
    JsonSchreiber& operator=(const JsonSchreiber&) = delete;

    void text(std::string_view feld, std::string_view wert) override;
    void flag(std::string_view feld, bool wert) override;
    void ganzzahl(std::string_view feld, int64_t wert) override;
    void zahl(std::string_view feld, double wert) override;
    void ganzzahlen(std::string_view feld, const std::vector<int64_t>& werte) override;
    void zahlen(std::string_view feld, const std::vector<double>& werte) override;

private:
    JsonZeile z_;
};

}  // namespace sudlino
