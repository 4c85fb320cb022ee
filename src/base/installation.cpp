/*
 * Finds installation files on a file system that distinguishes upper and lower case, from relative
 * paths written with either slash. Installation::pfad tries the exact spelling and then falls back
 * to findeOhneGrossKlein, which matches folder by folder. The result may name something that does
 * not exist.
 */
#include "base/installation.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace sudlino {

namespace {
std::string klein(std::string_view s) {
    std::string k(s);
    // Taking unsigned char keeps tolower defined for bytes above 127.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    return k;
}
}  // namespace

bool vorhanden(const std::filesystem::path& pfad) {
    // An error during the look-up counts as not present instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(pfad, ec);
}

// Accepts both separators and cuts at the last dot: "Rezepte\Pils.rzt" gives "Pils".
std::string nameOhneEndung(std::string_view pfad) {
    const size_t trenner = pfad.find_last_of("/\\");
    const std::string_view name = trenner == std::string_view::npos ? pfad : pfad.substr(trenner + 1);
    const size_t punkt = name.rfind('.');
    return std::string(punkt == std::string_view::npos ? name : name.substr(0, punkt));
}

Installation::Installation(std::filesystem::path basis) : basis_(std::move(basis)) {}

std::filesystem::path findeOhneGrossKlein(const std::filesystem::path& basis, std::string_view relativ) {
    std::filesystem::path p = basis;
    size_t i = 0;
    while (i <= relativ.size()) {
        size_t j = relativ.find_first_of("\\/", i);
        if (j == std::string_view::npos) j = relativ.size();
        const std::string_view teil = relativ.substr(i, j - i);
        i = j + 1;
        // Skips the empty parts left by leading, doubled or trailing slashes.
        if (teil.empty() || teil == ".") continue;
        std::filesystem::path genau = p / std::string(teil);
        std::error_code ec;
        if (!std::filesystem::exists(genau, ec) && std::filesystem::is_directory(p, ec)) {
            const std::string gesucht = klein(teil);
            // The first match in directory order wins, and that order is unspecified when names
            // differ only in case.
            for (const auto& e : std::filesystem::directory_iterator(p, ec)) {
                if (klein(e.path().filename().string()) == gesucht) {
                    genau = e.path();
                    break;
                }
            }
        }
        // Without a match the part keeps its requested spelling, so a new file still lands in the
        // folders found so far.
        p = std::move(genau);
    }
    return p;
}

std::filesystem::path Installation::pfad(std::string_view relativ) const {
    std::string r(relativ);
    std::replace(r.begin(), r.end(), '\\', '/');
    // A path with a leading slash is absolute and bypasses the installation folder.
    if (!r.empty() && r[0] == '/') return std::filesystem::path(r);
    // The usual case, an exact name, costs one look-up; the walk is only for the rest.
    std::filesystem::path genau = basis_ / r;
    std::error_code ec;
    if (std::filesystem::exists(genau, ec)) return genau;
    return findeOhneGrossKlein(basis_, relativ);
}

}  // namespace sudlino
