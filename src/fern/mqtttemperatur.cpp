/*
 * Decides whether a sensor message is a fresh reading and appends it as a line to the temperature
 * file. nehmen takes the number and the optional time stamp from the same payload, judges them
 * against the clock and the last accepted stamp, and writes through the replaceable anhaengen.
 * Only a line that was written moves the stamp forward.
 */
#include "fern/mqtttemperatur.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include <nlohmann/json.hpp>

#include "base/zahltext.h"
#include "fern/mqttnachricht.h"

namespace sudlino {

namespace {
// A directory that cannot be made shows up as a failed open. O_APPEND and the single write put the
// line at the file's current end even if another program appends too; a short write, as on a full
// disk, counts as failure.
bool zeileAnhaengen(const std::filesystem::path& pfad, const std::string& zeile) {
    std::error_code fehlt;
    std::filesystem::create_directories(pfad.parent_path(), fehlt);
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ganz = ::write(fd, zeile.data(), zeile.size()) == static_cast<ssize_t>(zeile.size());
    ::close(fd);
    return ganz;
}

// A plain number such as "21.5" is valid JSON but no object, so it has no stamp and skips the age
// check.
std::optional<DatumZeit> zeitstempel(std::string_view text) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto it = j.find("Time");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return isoZeit(it->get<std::string>());
}
}  // namespace

// The length test comes first, so the fixed positions and substr calls below stay within the text.
std::optional<DatumZeit> isoZeit(std::string_view t) {
    // yyyy-mm-ddThh:nn:ss
    if (t.size() < 19 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    auto zahl = [&](size_t von, size_t n) { return alsGanzzahl(t.substr(von, n)); };
    const auto j = zahl(0, 4), mo = zahl(5, 2), d = zahl(8, 2), h = zahl(11, 2), mi = zahl(14, 2), s = zahl(17, 2);
    if (!j || !mo || !d || !h || !mi || !s || *mo < 1 || *mo > 12 || *d < 1 || *d > 31 || *h > 23 || *mi > 59 ||
        *s > 59 || *h < 0 || *mi < 0 || *s < 0)
        return std::nullopt;
    return DatumZeit{static_cast<int>(*j), static_cast<int>(*mo), static_cast<int>(*d),
                     static_cast<int>(*h),  static_cast<int>(*mi), static_cast<int>(*s), 0};
}

Mqtttemperatur::Mqtttemperatur(const Uhr& uhr, const Installation& inst, const Einstellungen& einst)
    : anhaengen(zeileAnhaengen), uhr_(uhr), inst_(inst), einst_(einst) {}

std::string Mqtttemperatur::thema() const {
    const std::string& t = einst_.wert(EZ::MqttTemperaturThema);
    // Any other source reads elsewhere: two writers of one file would mix their lines.
    if (einst_.auswahl<Temperaturmessung>(EZ::Temperaturmessung) != Temperaturmessung::Textdatei) return {};
    return t.find_first_not_of(' ') == std::string::npos ? std::string() : t;
}

bool Mqtttemperatur::nehmen(const MqttEingang& e) {
    const auto wert = mqttTemperatur(e.text, einst_.wert(EZ::MqttTemperaturPfad));
    const DatumZeit jetzt = uhr_.jetzt();
    const auto gestempelt = zeitstempel(e.text);
    const std::optional<int64_t> stempel =
        gestempelt ? std::optional<int64_t>(gestempelt->alsMillisekunden()) : std::nullopt;
    bool alt = false;
    if (stempel) {
        // A sensor whose clock keeps another zone (UTC) is hours off: then only its own
        // time has to go on.
        const int64_t alter = jetzt.alsMillisekunden() - *stempel;
        const bool andereZone = alter >= Zonenabstand || alter <= -Zonenabstand;
        // A stamp 61 s back is too old, one exactly 60 s back still passes. One an hour back
        // counts as another zone and only has to be no earlier than the last; an equal stamp is
        // accepted.
        alt = (!andereZone && alter > Hoechstalter) || (letzterStempel_ && *stempel < *letzterStempel_);
    }
    if (!wert || e.behalten || alt || thema().empty()) {
        ++verworfen_;
        return false;
    }
    // The line carries the local time of arrival, not the sensor's stamp, which may be in another
    // zone.
    const std::string zeile = jetzt.text("dd.mm.yy hh:nn:ss") + ";" + festkomma(*wert, 2) + "\r\n";
    if (!anhaengen(inst_.pfad("Temperatur\\" + einst_.kopie().temperaturdatei), zeile)) {
        ++verworfen_;
        return false;
    }
    if (stempel) letzterStempel_ = stempel;
    ++genommen_;
    return true;
}

}  // namespace sudlino
