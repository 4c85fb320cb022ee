/*
 * Holds the settings as text by line number and translates them from and to the form of the
 * settings file. A value read goes through anwenden(), which decodes it, checks it, stores it by
 * the kind of its line, updates the typed working copy and then runs the registered reactions;
 * dateiwert() goes the opposite way. Changes by the user come through setzeWert() and reach the
 * working copies only with arbeitskopienAuffrischen(). A shared change counter tells users of
 * derived data when to rebuild. After the last line of a reading, nachLetzterZeile() has to follow
 * for the stage-1 pulses.
 */
#include "core/einstellungen.h"

#include <algorithm>
#include <charconv>

#include "base/text8bit.h"
#include "base/textdatei.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {
constexpr std::string_view Leerzeichencode = "€€€";

// Single pass from the left; inserted text is not searched again. `alt` must not be empty, since
// the position would then never advance.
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
    // The shortest form of a double needs at most 24 characters. to_chars writes no terminating
    // zero, so the string is built from the range.
    char puffer[32];
    const auto [p, ec] = std::to_chars(puffer, puffer + sizeof puffer, x);
    return ec == std::errc{} ? std::string(puffer, p) : std::string();
}

// The relay number of a choice "1" … "8" / "Code": code of the first character minus
// that of "0", counted in the file's code page. Nothing for an empty value.
std::optional<int> relaisnummer(std::string_view wert) {
    if (wert.empty()) return std::nullopt;
    const std::string byte = utf8NachCp1252(wert);
    // "3" gives 51 - 48 = 3, and "Code" gives 67 - 48 = 19 from its "C".
    return static_cast<int>(static_cast<unsigned char>(byte[0])) - '0';
}

// The way back from relaisnummer(): 3 becomes "3" and 19 becomes "Code". Numbers whose character
// is not printable ASCII give an empty text, which the caller takes as having no text.
std::string relaisText(int nummer) {
    if (nummer == 'C' - '0') return "Code";
    const int zeichen = '0' + nummer;
    if (zeichen > ' ' && zeichen < 127) return std::string(1, static_cast<char>(zeichen));
    return {};
}

// Has to name the same six lines as gleitkopie() and the list in arbeitskopienAuffrischen().
bool istGleitzahlzeile(int z) {
    return z == EZ::Taktungstemperatur || z == EZ::Ueberschwingungsdaempfung || z == EZ::SchalthystereseHeizung ||
           z == EZ::Aufheizrate || z == EZ::SchalthystereseKuehlung || z == EZ::Abkuehlrate;
}

// A template so that it serves both the const and the changeable copies. A line outside the six
// falls through to abkuehlrate, so ask istGleitzahlzeile() first.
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
    if (istZusatzzeile(zeile)) return zusatztabelle()[static_cast<size_t>(zeile - Zusatzbeginn)];
    return einstellungstabelle()[static_cast<size_t>(zeile - 1)];
}

std::optional<int> zeileZuSchluessel(std::string_view schluessel) {
    // The main table is searched first, so its line wins if a key stands in both.
    for (const auto* t : {&einstellungstabelle(), &zusatztabelle()})
        for (const auto& z : *t)
            if (z.schluessel == schluessel) return z.zeile;
    return std::nullopt;
}

void Einstellungen::setzeWert(int zeile, std::string wert) {
    auto& ziel = werte_[static_cast<size_t>(zeile)];
    // A text from the file that no entry matched is dropped even when the value stays the same;
    // otherwise dateiwert() could still write it after the user's choice.
    ohneEintrag_[static_cast<size_t>(zeile)].clear();
    if (ziel == wert) return;
    ziel = std::move(wert);
    ++aenderungen_;
}

void Einstellungen::beiAnlass(int zeile, std::initializer_list<Anlass> anlaesse, std::function<void()> reaktion) {
    uint8_t maske = 0;
    // One bit per occasion: Lesen and Aenderung together give 1 | 2 = 3.
    for (const Anlass a : anlaesse) maske |= static_cast<uint8_t>(a);
    reaktionen_.push_back({zeile, maske, std::move(reaktion)});
}

bool Einstellungen::reagieren(int zeile, Anlass anlass) {
    bool gelaufen = false;
    // By index: a reaction may register others.
    for (size_t i = 0; i < reaktionen_.size(); ++i) {
        if (reaktionen_[i].zeile != zeile || !(reaktionen_[i].anlaesse & static_cast<uint8_t>(anlass))) continue;
        // Called through a copy, because registering another reaction may move the vector's
        // elements while this one runs. The size is read anew each round, so a reaction added for
        // the same line and occasion still runs in this pass.
        const auto fn = reaktionen_[i].fn;
        fn();
        gelaufen = true;
    }
    return gelaufen;
}

Einstellungen::Einstellungen() {
    for (const auto* t : {&einstellungstabelle(), &zusatztabelle()})
        for (const auto& z : *t) werte_[static_cast<size_t>(z.zeile)] = z.initial;
    for (int i = 0; i < 4; ++i) {
        const std::string& initial = wert(EZ::PasswordHeizung + i);
        // The initial password counts as clear text, not as a token, so a save with protection set
        // makes a token for it.
        passworttext(EZ::PasswordHeizung + i) = {initial, initial};
    }
    // The first refresh does run although nothing has been counted yet, because aufgefrischtBei_
    // starts at UINT64_MAX.
    arbeitskopienAuffrischen();
}

// Text that is no number counts as position 1. Only anwenden() limits the range, not setzeWert().
int Einstellungen::position(int zeile) const { return ganzzahl(zeile, 1); }

int Einstellungen::auswahlIndex(int zeile) const {
    const auto& liste = einstellungszeile(zeile).liste;
    const auto it = std::find(liste.begin(), liste.end(), wert(zeile));
    return it == liste.end() ? -1 : static_cast<int>(it - liste.begin());
}

// Takes the -1 of auswahlIndex() as well and then selects nothing.
void Einstellungen::setzeAuswahlIndex(int zeile, int index) {
    const auto& liste = einstellungszeile(zeile).liste;
    const bool drin = index >= 0 && static_cast<size_t>(index) < liste.size();
    setzeWert(zeile, drin ? liste[static_cast<size_t>(index)] : std::string());
}

int Einstellungen::ganzzahl(int zeile, int ersatz) const {
    const auto n = alsGanzzahl(wert(zeile));
    return n ? static_cast<int>(*n) : ersatz;
}

double Einstellungen::zahl(int zeile, double ersatz) const { return alsZahl(wert(zeile)).value_or(ersatz); }

bool Einstellungen::anwenden(int zeile, std::string_view dateiwert, bool ausDatei) {
    const auto& def = einstellungszeile(zeile);
    std::string v = def.kodiert ? ersetze(dateiwert, Leerzeichencode, " ") : std::string(dateiwert);
    auto& ziel = werte_[static_cast<size_t>(zeile)];
    // Stores either an entry of the list or nothing. The unmatched text is kept aside so that
    // dateiwert() can write it back.
    auto waehle = [&](const std::string& text) {
        const bool eintrag = std::find(def.liste.begin(), def.liste.end(), text) != def.liste.end();
        ziel = eintrag ? text : std::string();
        ohneEintrag_[static_cast<size_t>(zeile)] = eintrag ? std::string() : text;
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
        // Anything but 1 and 2 becomes 0, and the stored text follows: "7" is held as "0".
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
        // The two flag kinds differ for unexpected text: an empty value switches this one on, but
        // a Flag off.
        case Einstellungsart::FlagFrueh: ziel = v == "0" ? "0" : "1"; break;
        case Einstellungsart::Flag: ziel = v == "1" ? "1" : "0"; break;
        case Einstellungsart::Auswahl: waehle(v); break;
        case Einstellungsart::Passwort:
            ziel = passwortEntschluesseln ? passwortEntschluesseln(v) : v;
            if (ausDatei || ziel != v) passworttext(zeile) = {ziel, v, ziel != v};
            break;
    }

    // These copies take the decoded text itself, even when it matched no entry and the value was
    // left empty.
    if (zeile == EZ::Kartentyp) kopie_.kartentyp = v;
    if (zeile == EZ::USBPort) kopie_.usbPort = v;
    if (zeile == EZ::Relais4) kopie_.relais4 = v;
    if (zeile == EZ::TemperaturTextdatei) kopie_.temperaturdatei = v;
    if (istBatchdatei(zeile)) kopie_.batchDateien[static_cast<size_t>(zeile - EZ::BatchHeizungEin)] = v;

    // Counted before the reactions run, so they already see the new value and the new count.
    ++aenderungen_;
    reagieren(zeile, Anlass::Lesen);
    return true;
}

bool Einstellungen::nachLetzterZeile() {
    const auto ein = alsGanzzahl(wert(EZ::Einschaltpuls1));
    const auto aus = alsGanzzahl(wert(EZ::Ausschaltpuls1));
    // Both are checked before either copy is set; a failure leaves the old pair together.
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
        case Einstellungsart::Passwort: return passwortDateiwert(zeile);
        default: break;
    }
    // A typed port address that is no number would stop the next reading at line 7.
    if (zeile == EZ::LPTPort && !alsGanzzahl(w)) return std::to_string(kopie_.lptAdresse);
    // Used for whichever text is written, value or working copy: in a coded line "log 1.txt"
    // becomes "log€€€1.txt".
    auto kodiert = [&](const std::string& text) {
        return def.kodiert ? ersetze(einzeilig(text), " ", Leerzeichencode) : text;
    };
    // A list left without a selection would be written empty and make the next
    // reading fail at a converted line; the value in force is written instead.
    const bool liste = def.art == Einstellungsart::Auswahl || def.art == Einstellungsart::EditierbareAuswahl;
    if (liste && w.empty()) {
        std::string inKraft;
        if (zeile == EZ::LPTPort) inKraft = std::to_string(kopie_.lptAdresse);
        else if (zeile == EZ::Kartentyp) inKraft = kopie_.kartentyp;
        else if (zeile == EZ::DeviceIndex) inKraft = std::to_string(kopie_.deviceIndex);
        else if (zeile == EZ::USBPort) inKraft = kopie_.usbPort;
        else if (istUsbRelais(zeile))
            inKraft = relaisText(kopie_.usbRelais[static_cast<size_t>(zeile - EZ::USBHeizung)]);
        else if (istGleitzahlzeile(zeile)) inKraft = zahlText(gleitkopie(kopie_, zeile));
        else if (zeile == EZ::Einschaltpuls1) inKraft = std::to_string(kopie_.puls1Ein);
        else if (zeile == EZ::Ausschaltpuls1) inKraft = std::to_string(kopie_.puls1Aus);
        else if (zeile == EZ::Relais4) inKraft = kopie_.relais4;
        // A copy that has no text ("ü" as a relay is character 252) keeps the file's value.
        return kodiert(inKraft.empty() ? ohneEintrag_[static_cast<size_t>(zeile)] : inKraft);
    }
    return kodiert(w);
}

// An unchanged password keeps the text it has in the file; a new one gets a token of its
// own (a fresh nonce, so equal passwords do not show as equal). Without a key the file
// keeps what it held: never a new password in clear, never an empty value in place of a
// good one.
std::string Einstellungen::passwortDateiwert(int zeile) const {
    // Although const, this updates the stored token and the `offen` mark, so passwoerterOffen()
    // reports the state as of the last time the lines were written out.
    const std::string& w = wert(zeile);
    if (!passwortSchuetzen) return w;
    Passworttext& p = passworttext(zeile);
    p.offen = false;
    // Both conditions are needed: a matching password that the file holds in clear still has to
    // get its token.
    if (p.geschuetzt && p.klar == w) return p.text;
    std::string token = passwortSchuetzen(w);
    if (token.empty()) {
        p.offen = true;
        return p.text;
    }
    // Remembered so that the next save finds the password unchanged and writes the same token.
    p = {w, std::move(token), true};
    return p.text;
}

bool Einstellungen::passwoerterOffen() const {
    return std::any_of(passwoerter_.begin(), passwoerter_.end(), [](const Passworttext& p) { return p.offen; });
}

void Einstellungen::arbeitskopienAuffrischen() {
    // Nothing moved since the last refresh: the copies are what it would give.
    if (aufgefrischtBei_ == aenderungen_) return;
    // Kept for the comparison at the end, which counts a change only if a copy really moved.
    const Arbeitskopien vorher = kopie_;
    // A text that is no whole number leaves the copy as it was.
    auto ganz = [this](int z, int& ziel) {
        if (const auto n = alsGanzzahl(wert(z))) ziel = static_cast<int>(*n);
    };
    ganz(EZ::LPTPort, kopie_.lptAdresse);
    ganz(EZ::DeviceIndex, kopie_.deviceIndex);
    if (!wert(EZ::Kartentyp).empty()) kopie_.kartentyp = wert(EZ::Kartentyp);
    if (!wert(EZ::USBPort).empty()) kopie_.usbPort = wert(EZ::USBPort);
    for (int i = 0; i < 4; ++i)
        if (const auto n = relaisnummer(wert(EZ::USBHeizung + i))) kopie_.usbRelais[static_cast<size_t>(i)] = *n;
    // Unlike the card type and the port above, an empty script name is taken over, so clearing the
    // field clears the copy.
    for (int i = 0; i < 8; ++i) kopie_.batchDateien[static_cast<size_t>(i)] = wert(EZ::BatchHeizungEin + i);
    for (int z : {EZ::Taktungstemperatur, EZ::Ueberschwingungsdaempfung, EZ::SchalthystereseHeizung,
                  EZ::Aufheizrate, EZ::SchalthystereseKuehlung, EZ::Abkuehlrate})
        if (const auto x = alsZahl(wert(z))) gleitkopie(kopie_, z) = *x;
    // The new count is noted after the increment, so this refresh does not make the next one run:
    // entered at 7 with a moved copy, both numbers end at 8. The copies for the temperature file,
    // the fourth relay, the rest start and the stage-1 pulses are not touched here.
    if (!(kopie_ == vorher)) ++aenderungen_;
    aufgefrischtBei_ = aenderungen_;
}

}  // namespace sudlino
