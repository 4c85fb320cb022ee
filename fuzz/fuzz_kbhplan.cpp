// The mapping from a brew's rows to the page's text and the three plans, on rows of
// any content: any numbers (also infinite or not a number), any texts, any amounts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "kbh/kbhtext.h"
#include "kbhpruefung.h"

namespace {
using namespace sudlino;

// Four kinds of number: whole, tenths (655 gives 65.5), any finite double, and raw bits. Once the
// input is used up the provider gives the lowest value, here -20.
double zahl(FuzzedDataProvider& d) {
    switch (d.ConsumeIntegralInRange(0, 3)) {
        case 0: return d.ConsumeIntegralInRange(-20, 200);
        case 1: return d.ConsumeIntegralInRange(-20, 2000) / 10.0;
        case 2: return d.ConsumeFloatingPoint<double>();
        default: {
            uint64_t bits = d.ConsumeIntegral<uint64_t>();
            double x;
            // Copying the bits reaches what ConsumeFloatingPoint leaves out: infinities and NaN.
            std::memcpy(&x, &bits, sizeof x);
            return x;
        }
    }
}
std::string text(FuzzedDataProvider& d) { return kbhText(d.ConsumeRandomLengthString(40)); }
KbhZahl kbhZahl(FuzzedDataProvider& d) {
    const double x = zahl(d);
    // Value and text come from the same x, so they cannot contradict each other.
    return {x, kuerzesteZahl(x)};
}
std::optional<KbhZahl> vielleicht(FuzzedDataProvider& d) {
    return d.ConsumeBool() ? std::optional<KbhZahl>(kbhZahl(d)) : std::nullopt;
}
std::vector<KbhHopfen> hopfen(FuzzedDataProvider& d) {
    std::vector<KbhHopfen> h(d.ConsumeIntegralInRange<size_t>(0, 16));
    // Braces fix the order of the three reads from left to right; as function arguments their
    // order would be open, and a saved input could give another brew elsewhere.
    for (auto& x : h) x = {text(d), text(d), zahl(d)};
    return h;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    FuzzedDataProvider d(daten, groesse);
    KbhSud s;
    s.schema = d.ConsumeBool() ? KbhSchema::Alt : KbhSchema::Aktuell;
    s.ID = d.ConsumeIntegral<int64_t>();
    s.Sudname = text(d);
    s.einmaischen = vielleicht(d);
    s.kochdauer = vielleicht(d);
    s.nachisomerisierung = vielleicht(d);
    // Up to 14 rests, more than the ten a plan holds, so the overflow is tried too.
    s.rasten.resize(d.ConsumeIntegralInRange<size_t>(0, 14));
    for (auto& r : s.rasten) r = {text(d), kbhZahl(d), kbhZahl(d)};
    s.vorderwuerze = hopfen(d);
    s.gaben = hopfen(d);
    s.ausschlag = hopfen(d);
    Planoptionen o{d.ConsumeBool(), d.ConsumeBool(), d.ConsumeIntegralInRange(0, 9999),
                   d.ConsumeIntegralInRange(0, 9999), d.ConsumeIntegralInRange(90, 110)};
    fuzz::pruefeSud(s, o);
    return 0;
}
