#pragma once
// Local date and time as the program shows and writes it ("dd.mm.yyyy hh:nn").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sudlino {

struct DatumZeit {
    int jahr = 2000, monat = 1, tag = 1;
    int stunde = 0, minute = 0, sekunde = 0, millisekunde = 0;

    // Milliseconds since 01.01.1970 00:00:00.000 (local time, no zones).
    int64_t alsMillisekunden() const;
    static DatumZeit ausMillisekunden(int64_t ms);
    DatumZeit plus(int64_t ms) const { return ausMillisekunden(alsMillisekunden() + ms); }

    // Format with the codes dd mm yy yyyy hh nn ss (everything else is copied).
    std::string text(std::string_view format) const;

    // Reads "dd.mm.yyyy hh:nn:ss" (seconds optional).
    static std::optional<DatumZeit> lese(std::string_view text);

    bool operator==(const DatumZeit&) const = default;
};

}  // namespace sudlino
