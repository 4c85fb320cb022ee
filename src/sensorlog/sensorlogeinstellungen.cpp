#include "sensorlog/sensorlogeinstellungen.h"

#include <vector>

#include "base/text8bit.h"
#include "base/textdatei.h"
#include "base/zahltext.h"
#include "sensorlog/sensorbericht.h"

namespace sudlino {

SensorlogEinstellungen leseSensorlogEinstellungen(const std::filesystem::path& datei,
                                                  SensorlogEinstellungen vorgabe) {
    const auto zeilen = leseZeilen(datei);
    if (!zeilen) return vorgabe;
    // A path never holds a NUL: such a line is damaged and the default stays.
    if (zeilen->size() >= 1 && !(*zeilen)[0].empty() && (*zeilen)[0].find('\0') == std::string::npos)
        vorgabe.protokolldatei = (*zeilen)[0];
    if (zeilen->size() >= 2)
        if (const auto n = alsGanzzahl((*zeilen)[1]); n && *n >= 0 && *n < Sensoranzahl)
            vorgabe.sensorwahl = static_cast<int>(*n);
    return vorgabe;
}

bool schreibeSensorlogEinstellungen(const std::filesystem::path& datei, const SensorlogEinstellungen& e,
                                    std::string* fehler) {
    // A path the file cannot hold would come back as another path; better not saved at all.
    if (cp1252NachUtf8(utf8NachCp1252(e.protokolldatei)) != e.protokolldatei ||
        e.protokolldatei.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        if (fehler) *fehler = "der Pfad enthält Zeichen, die Settings.txt nicht aufnehmen kann";
        return false;
    }
    std::error_code ec;
    if (datei.has_parent_path()) std::filesystem::create_directories(datei.parent_path(), ec);
    return schreibeZeilen(datei, {e.protokolldatei, std::to_string(e.sensorwahl)}, fehler);
}

}  // namespace sudlino
