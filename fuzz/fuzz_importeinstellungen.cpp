// The KBH page's settings file "import\file.txt" of any content.
#include <cstddef>
#include <cstdint>

#include "fuzzdatei.h"
#include "kbh/importeinstellungen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    using namespace sudlino;
    const auto e = ImporteinstellungenLesen(fuzz::fuzzdatei(daten, groesse));
    // Content that cannot be read as settings is a valid outcome; the checks below apply only to
    // what was accepted.
    if (!e) return 0;
    // Both numbers have to come out of the reader within 0 … 9999, whatever the file held.
    if (e->RWEin < 0 || e->RWEin > 9999 || e->RWAus < 0 || e->RWAus > 9999) __builtin_trap();
    const auto z = importeinstellungszeilen(*e);
    if (z.size() != 6) __builtin_trap();
    // Writing and parsing again has to give back all six fields unchanged.
    const auto wieder = importeinstellungenAus(z);
    if (wieder.Datenbank != e->Datenbank || wieder.Exportordner != e->Exportordner || wieder.RWEin != e->RWEin ||
        wieder.RWAus != e->RWAus || wieder.RuehrwerkMaischen != e->RuehrwerkMaischen ||
        wieder.RuehrwerkKochen != e->RuehrwerkKochen)
        __builtin_trap();
    return 0;
}
