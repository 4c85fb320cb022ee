#include "core/einstellungen.h"

#include <algorithm>
#include <charconv>

#include "base/text8bit.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {
constexpr std::string_view Leerzeichencode = "€€€";

std::string ersetze(std::string_view text, std::string_view alt, std::string_view neu) {
    std::string aus;
    size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, alt.size()) == alt) {
            aus += neu;
            i += alt.size();
        } else {
            aus += text[i++];
        }
    }
    return aus;
}

// Shortest text that reads back as the same number.
std::string zahlText(double x) {
    char puffer[32];
    const auto [p, ec] = std::to_chars(puffer, puffer + sizeof puffer, x);
    return ec == std::errc{} ? std::string(puffer, p) : std::string();
}

// The relay number of a choice "1" … "8" / "Code": code of the first character minus
// that of "0", counted in the file's code page. Nothing for an empty value.
std::optional<int> relaisnummer(std::string_view wert) {
    if (wert.empty()) return std::nullopt;
    const std::string byte = utf8NachCp1252(wert);
    return static_cast<int>(static_cast<unsigned char>(byte[0])) - '0';
}

std::string relaisText(int nummer) {
    if (nummer == 'C' - '0') return "Code";
    const int zeichen = '0' + nummer;
    if (zeichen > ' ' && zeichen < 127) return std::string(1, static_cast<char>(zeichen));
    return {};
}

bool istGleitzahlzeile(int z) {
    return z == EZ::Taktungstemperatur || z == EZ::Ueberschwingungsdaempfung || z == EZ::SchalthystereseHeizung ||
           z == EZ::Aufheizrate || z == EZ::SchalthystereseKuehlung || z == EZ::Abkuehlrate;
}

template <class K>
auto& gleitkopie(K& k, int z) {
    switch (z) {
        case EZ::Taktungstemperatur: return k.taktungstemperatur;
        case EZ::Ueberschwingungsdaempfung: return k.ueberschwingungsdaempfung;
        case EZ::SchalthystereseHeizung: return k.heizungshysterese;
        case EZ::Aufheizrate: return k.aufheizrate;
        case EZ::SchalthystereseKuehlung: return k.kuehlungshysterese;
        default: return k.abkuehlrate;
    }
}

bool istUsbRelais(int z) { return z >= EZ::USBHeizung && z < EZ::USBHeizung + 4; }
bool istBatchdatei(int z) { return z >= EZ::BatchHeizungEin && z < EZ::BatchHeizungEin + 8; }
}  // namespace

const Einstellungszeile& einstellungszeile(int zeile) {
    return einstellungstabelle()[static_cast<size_t>(zeile - 1)];
}

std::optional<int> zeileZuSchluessel(std::string_view schluessel) {
    for (const auto& z : einstellungstabelle())
        if (z.schluessel == schluessel) return z.zeile;
    return std::nullopt;
}

void Einstellungen::setzeWert(int zeile, std::string wert) {
    auto& ziel = werte_[static_cast<size_t>(zeile)];
    if (ziel == wert) return;
    ziel = std::move(wert);
    ++aenderungen_;
}

void Einstellungen::beiAnlass(int zeile, std::initializer_list<Anlass> anlaesse, std::function<void()> reaktion) {
    uint8_t maske = 0;
    for (const Anlass a : anlaesse) maske |= static_cast<uint8_t>(a);
    reaktionen_.push_back({zeile, maske, std::move(reaktion)});
}

bool Einstellungen::reagieren(int zeile, Anlass anlass) {
    bool gelaufen = false;
    // By index: a reaction may register others.
    for (size_t i = 0; i < reaktionen_.size(); ++i) {
        if (reaktionen_[i].zeile != zeile || !(reaktionen_[i].anlaesse & static_cast<uint8_t>(anlass))) continue;
        const auto fn = reaktionen_[i].fn;
        fn();
        gelaufen = true;
    }
    return gelaufen;
}

Einstellungen::Einstellungen() {
    for (const auto& z : einstellungstabelle()) werte_[static_cast<size_t>(z.zeile)] = z.initial;
    arbeitskopienAuffrischen();
}

int Einstellungen::position(int zeile) const { return ganzzahl(zeile, 1); }

int Einstellungen::auswahlIndex(int zeile) const {
    const auto& liste = einstellungszeile(zeile).liste;
    const auto it = std::find(liste.begin(), liste.end(), wert(zeile));
    return it == liste.end() ? -1 : static_cast<int>(it - liste.begin());
}

int Einstellungen::ganzzahl(int zeile, int ersatz) const {
    const auto n = alsGanzzahl(wert(zeile));
    return n ? static_cast<int>(*n) : ersatz;
}

double Einstellungen::zahl(int zeile, double ersatz) const { return alsZahl(wert(zeile)).value_or(ersatz); }

bool Einstellungen::anwenden(int zeile, std::string_view dateiwert) {
    const auto& def = einstellungszeile(zeile);
    std::string v = def.kodiert ? ersetze(dateiwert, Leerzeichencode, " ") : std::string(dateiwert);
    auto& ziel = werte_[static_cast<size_t>(zeile)];
    auto waehle = [&](const std::string& text) {
        ziel = std::find(def.liste.begin(), def.liste.end(), text) == def.liste.end() ? std::string() : text;
    };

    // Conversions that can fail come first: a failed line leaves its value as it was.
    if (zeile == EZ::LPTPort || zeile == EZ::DeviceIndex) {
        const auto n = alsGanzzahl(v);
        if (!n) return false;
        (zeile == EZ::LPTPort ? kopie_.lptAdresse : kopie_.deviceIndex) = static_cast<int>(*n);
    } else if (istUsbRelais(zeile)) {
        // The card type's apply operation resets the four relay choices first.
        if (zeile == EZ::USBHeizung) {
            for (int i = 0; i < 4; ++i) werte_[static_cast<size_t>(EZ::USBHeizung + i)] = std::to_string(i + 1);
            ++aenderungen_;
        }
        const auto n = relaisnummer(v);
        if (!n) return false;
        kopie_.usbRelais[static_cast<size_t>(zeile - EZ::USBHeizung)] = *n;
    } else if (istGleitzahlzeile(zeile)) {
        const auto x = alsZahl(v);
        if (!x) return false;
        gleitkopie(kopie_, zeile) = *x;
    } else if (zeile == EZ::RastbeginnStandard) {
        const auto n = alsGanzzahl(v);
        if (!n) return false;
        kopie_.raststartStandard = *n == 1 ? 1 : *n == 2 ? 2 : 0;
        v = std::to_string(kopie_.raststartStandard);
    } else if (def.art == Einstellungsart::Position) {
        const auto n = alsGanzzahl(v);
        if (!n) return false;
        v = std::to_string(std::clamp<int64_t>(*n, 1, 10));  // the track bar's range
    }

    switch (def.art) {
        case Einstellungsart::Fest:
        case Einstellungsart::Text:
        case Einstellungsart::EditierbareAuswahl:
        case Einstellungsart::Position: ziel = v; break;
        case Einstellungsart::FlagFrueh: ziel = v == "0" ? "0" : "1"; break;
        case Einstellungsart::Flag: ziel = v == "1" ? "1" : "0"; break;
        case Einstellungsart::Auswahl: waehle(v); break;
        case Einstellungsart::Passwort:
            ziel = passwortEntschluesseln ? passwortEntschluesseln(v) : v;
            geschuetzt_[static_cast<size_t>(zeile - EZ::PasswordHeizung)] = {ziel, ziel != v ? v : std::string()};
            break;
    }

    if (zeile == EZ::Kartentyp) kopie_.kartentyp = v;
    if (zeile == EZ::USBPort) kopie_.usbPort = v;
    if (zeile == EZ::Relais4) kopie_.relais4 = v;
    if (zeile == EZ::TemperaturTextdatei) kopie_.temperaturdatei = v;
    if (istBatchdatei(zeile)) kopie_.batchDateien[static_cast<size_t>(zeile - EZ::BatchHeizungEin)] = v;

    ++aenderungen_;
    reagieren(zeile, Anlass::Lesen);
    return true;
}

bool Einstellungen::nachLetzterZeile() {
    const auto ein = alsGanzzahl(wert(EZ::Einschaltpuls1));
    const auto aus = alsGanzzahl(wert(EZ::Ausschaltpuls1));
    if (!ein || !aus) return false;
    kopie_.puls1Ein = static_cast<int>(*ein);
    kopie_.puls1Aus = static_cast<int>(*aus);
    ++aenderungen_;
    return true;
}

std::string Einstellungen::dateiwert(int zeile) const {
    const auto& def = einstellungszeile(zeile);
    const std::string& w = wert(zeile);
    switch (def.art) {
        case Einstellungsart::Fest: return "Standard";
        case Einstellungsart::FlagFrueh:
        case Einstellungsart::Flag: return flag(zeile) ? "1" : "0";
        case Einstellungsart::Passwort: {
            if (!passwortSchuetzen) return w;
            auto& g = geschuetzt_[static_cast<size_t>(zeile - EZ::PasswordHeizung)];
            if (g.geschuetzt.empty() || g.klar != w) g = {w, passwortSchuetzen(w)};
            return g.geschuetzt;
        }
        default: break;
    }
    // A typed port address that is no number would stop the next reading at line 7.
    if (zeile == EZ::LPTPort && !alsGanzzahl(w)) return std::to_string(kopie_.lptAdresse);
    // A list left without a selection would be written empty and make the next
    // reading fail at a converted line; the value in force is written instead.
    const bool liste = def.art == Einstellungsart::Auswahl || def.art == Einstellungsart::EditierbareAuswahl;
    if (liste && w.empty()) {
        if (zeile == EZ::LPTPort) return std::to_string(kopie_.lptAdresse);
        if (zeile == EZ::Kartentyp) return kopie_.kartentyp;
        if (zeile == EZ::DeviceIndex) return std::to_string(kopie_.deviceIndex);
        if (zeile == EZ::USBPort) return kopie_.usbPort;
        if (istUsbRelais(zeile)) return relaisText(kopie_.usbRelais[static_cast<size_t>(zeile - EZ::USBHeizung)]);
        if (istGleitzahlzeile(zeile)) return zahlText(gleitkopie(kopie_, zeile));
        if (zeile == EZ::Einschaltpuls1) return std::to_string(kopie_.puls1Ein);
        if (zeile == EZ::Ausschaltpuls1) return std::to_string(kopie_.puls1Aus);
        if (zeile == EZ::Relais4) return kopie_.relais4;
    }
    return def.kodiert ? ersetze(w, " ", Leerzeichencode) : w;
}

void Einstellungen::arbeitskopienAuffrischen() {
    // Nothing moved since the last refresh: the copies are what it would give.
    if (aufgefrischtBei_ == aenderungen_) return;
    const Arbeitskopien vorher = kopie_;
    auto ganz = [this](int z, int& ziel) {
        if (const auto n = alsGanzzahl(wert(z))) ziel = static_cast<int>(*n);
    };
    ganz(EZ::LPTPort, kopie_.lptAdresse);
    ganz(EZ::DeviceIndex, kopie_.deviceIndex);
    if (!wert(EZ::Kartentyp).empty()) kopie_.kartentyp = wert(EZ::Kartentyp);
    if (!wert(EZ::USBPort).empty()) kopie_.usbPort = wert(EZ::USBPort);
    for (int i = 0; i < 4; ++i)
        if (const auto n = relaisnummer(wert(EZ::USBHeizung + i))) kopie_.usbRelais[static_cast<size_t>(i)] = *n;
    for (int i = 0; i < 8; ++i) kopie_.batchDateien[static_cast<size_t>(i)] = wert(EZ::BatchHeizungEin + i);
    for (int z : {EZ::Taktungstemperatur, EZ::Ueberschwingungsdaempfung, EZ::SchalthystereseHeizung,
                  EZ::Aufheizrate, EZ::SchalthystereseKuehlung, EZ::Abkuehlrate})
        if (const auto x = alsZahl(wert(z))) gleitkopie(kopie_, z) = *x;
    if (!(kopie_ == vorher)) ++aenderungen_;
    aufgefrischtBei_ = aenderungen_;
}

}  // namespace sudlino
