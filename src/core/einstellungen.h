#pragma once
// The 125 settings: one table (line, key, kind, list entries, initial value, coding) that
// drives the reader, the writer and the defaults (the controls that edit them are the
// settings fields of the pages), and the in-memory values with their working copies.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/auswahlen.h"
#include "core/geraetearten.h"

namespace sudlino {

enum class Einstellungsart {
    Fest,                // line 1, always written as "Standard"
    FlagFrueh,           // lines 2 … 6: on unless the value is exactly "0"
    Flag,                // on only if the value is exactly "1"
    Auswahl,             // one entry of a fixed list, or none selected
    EditierbareAuswahl,  // the value becomes the list's text
    Text,
    Position,            // track bar 1 … 10
    Passwort,            // stored protected
};

struct Einstellungszeile {
    int zeile;
    std::string_view schluessel;
    Einstellungsart art;
    bool kodiert;                    // spaces written as "€€€"
    std::vector<std::string> liste;  // entries of a choice
    std::string initial;             // value before any file is read ("" = none selected)
};

// Index 0 … 124 holds line 1 … 125.
const std::vector<Einstellungszeile>& einstellungstabelle();
// The settings beyond the 125 lines, which other tools read by position: kept by key in
// a file of their own. Their numbers go on after 125 inside the program only.
const std::vector<Einstellungszeile>& zusatztabelle();
inline constexpr int Zusatzbeginn = 126, Zeilenende = 159;  // numbers Zusatzbeginn … Zeilenende - 1
inline bool istZusatzzeile(int zeile) { return zeile >= Zusatzbeginn && zeile < Zeilenende; }
const Einstellungszeile& einstellungszeile(int zeile);
// The first line with this key (keys of lines 84 … 91 and 101/102 occur twice).
std::optional<int> zeileZuSchluessel(std::string_view schluessel);

// Line numbers by name.
namespace EZ {
constexpr int Installationsverzeichnis = 1, USB = 2, LPT = 3, WLAN = 4, BATCH = 5, Arduino = 6, LPTPort = 7,
              LPTHeizung = 8, Kartentyp = 12, DeviceIndex = 13, USBPort = 14, USBHeizung = 15, BatchHeizungEin = 19,
              Taktungstemperatur = 27, Einschaltpuls1 = 28, Ausschaltpuls1 = 29, Einschaltpuls2 = 30,
              Ausschaltpuls2 = 31, Einschaltpuls3 = 32, Ausschaltpuls3 = 33, Einschaltpuls4 = 34,
              Ausschaltpuls4 = 35, EinschaltpulsBis100 = 36, AusschaltpulsBis100 = 37, Ueberschwingungsdaempfung = 38,
              SchalthystereseHeizung = 39, Batchwiederholung = 40, TemperaturTextdatei = 41, AutostartDigitemp = 42,
              Aufheizrate = 45, Relais4 = 46, SchalthystereseKuehlung = 47, RastbeginnStandard = 48,
              Rastzeiteinheit = 49, Ruehrzeiteinheit = 50, LoggingTakt = 51, Pulstemperatur1 = 52,
              Pulstemperatur2 = 53, Pulstemperatur3 = 54, Pulstemperatur4 = 55, Abkuehlrate = 56,
              LogDateiSchreiben = 57, RuehrwerkKoppeln = 58, RuehrwerkDurchgehend = 59, RuehrwerkZeitabstand1 = 60,
              RuehrwerkZeitabstand2 = 61, Kochtemperatur = 62, Temperaturkorrekturwert = 63,
              Temperaturkorrekturfaktor = 64, Fensterskalierungsfaktor = 65, ArduinoZusatzfunktionen = 66,
              Funktionsbeschreibung1 = 67, Temperaturmessung = 77, ArduinoSensorTyp = 78, ArduinoPortTyp = 79,
              ArduinoUSBPort = 80, ArduinoIP = 81, ArduinoUDPOut = 82, ArduinoUDPIn = 83, IPHeizungFlag = 84,
              IPHeizungAdresse = 88, UserNameHeizung = 92, PasswordHeizung = 96, DigitempPort = 100,
              DigitempTakt = 101, DigitempSensor = 102, AlteDigitemp = 103, USBCode1 = 104, LPTCode1 = 108,
              Fensterfarbe = 112, Versionspruefung = 113, DauerheizenKochen = 114, Sensorueberwachung = 115,
              GepulsteHeizung = 116, GradientbegrenzteHeizung = 117, HystereseVerwenden = 118,
              HeizungUeberwachen = 119, Ueberschwingungstemperatur = 120, Unterschwingungstemperatur = 121,
              HendiBreak = 122, KesselName = 123, AlarmPulsDauer = 124, AlarmPauseDauer = 125,
              SteckdosentypHeizung = 126, Selbstabschaltung = 130, Herzschlaggrenze = 131, PidRegler = 132,
              PidKp = 133, PidNachstellzeit = 134, PidVorhaltezeit = 135, PidSollwertgewichtung = 136,
              PidFenster = 137, PidMindestschaltzeit = 138, Fernzugriff = 139, FernzugriffPort = 140,
              FernzugriffAdresse = 141, FernzugriffToken = 142, FernzugriffSteuern = 143, FernzugriffStart = 144,
              PushURL = 145, PushThema = 146, PushToken = 147, Mqtt = 148, MqttHost = 149, MqttPort = 150,
              MqttBenutzer = 151, MqttPasswort = 152, MqttTls = 153, MqttCa = 154, MqttPraefix = 155,
              MqttTemperaturThema = 156, MqttTemperaturPfad = 157, MqttClientId = 158;

// The lines that come in rows (one per output, per batch script, per stage …), so that
// nobody outside the settings counts lines.
template <size_t N>
constexpr std::array<int, N> reihe(int erste) {
    std::array<int, N> r{};
    for (size_t i = 0; i < N; ++i) r[i] = erste + static_cast<int>(i);
    return r;
}
inline constexpr auto LPTRelais = reihe<4>(LPTHeizung), USBRelais = reihe<4>(USBHeizung),
                      USBCodes = reihe<4>(USBCode1), LPTCodes = reihe<4>(LPTCode1),
                      IPFlags = reihe<4>(IPHeizungFlag), IPAdressen = reihe<4>(IPHeizungAdresse),
                      UserNamen = reihe<4>(UserNameHeizung), Passwoerter = reihe<4>(PasswordHeizung),
                      Steckdosentypen = reihe<4>(SteckdosentypHeizung), Pulstemperaturen = reihe<4>(Pulstemperatur1);
inline constexpr auto Batchdateien = reihe<8>(BatchHeizungEin);
inline constexpr auto Funktionsbeschreibungen = reihe<10>(Funktionsbeschreibung1);
inline constexpr auto AutostartDigitemps = reihe<3>(AutostartDigitemp);
}  // namespace EZ

// Program variables that the using parts read (set by reading, some refreshed after a save).
struct Arbeitskopien {
    bool operator==(const Arbeitskopien&) const = default;
    int lptAdresse = 888;
    std::string kartentyp = "Denkovi";
    int deviceIndex = 0;
    std::string usbPort;
    std::array<int, 4> usbRelais{1, 2, 3, 4};
    std::array<std::string, 8> batchDateien;
    double taktungstemperatur = 2.0;
    double ueberschwingungsdaempfung = 1.0;
    double heizungshysterese = 2.0;
    double aufheizrate = 2.0;
    double kuehlungshysterese = 2.0;
    double abkuehlrate = 2.0;
    std::string temperaturdatei = "log.txt";
    std::string relais4 = "Kühlung";
    int raststartStandard = 1;
    int puls1Ein = 5, puls1Aus = 5;

    // The card of the working type; nothing for a type none of the kinds has.
    std::optional<Kartentyp> karte() const { return auswahlAus<Kartentyp>(kartentyp); }
    // The third output cools: its name is that of the cooling.
    bool kuehlung() const { return relais4 == dateitext(Relaisverwendung::Kuehlung); }
};

// Why a line's reaction runs: the line was read from a settings file, the brewer changed
// its control (a check box, a choice, a slider, a field as typed), he left its field, or
// a settings file was read completely (the apply operations that follow a full reading).
enum class Anlass : uint8_t { Lesen = 1, Aenderung = 2, Verlassen = 4, Gelesen = 8 };

class Einstellungen {
public:
    Einstellungen();  // every line at its initial value
    Einstellungen(const Einstellungen&) = delete;
    Einstellungen& operator=(const Einstellungen&) = delete;

    // The control's text: flags "1"/"0", a choice its entry ("" when none is
    // selected), a position its decimal number, a text as typed (spaces not coded).
    const std::string& wert(int zeile) const { return werte_[static_cast<size_t>(zeile)]; }
    // A change by the user (or by code acting for a control); no apply rule runs.
    void setzeWert(int zeile, std::string wert);

    bool flag(int zeile) const { return wert(zeile) == "1"; }
    void setzeFlag(int zeile, bool an) { setzeWert(zeile, an ? "1" : "0"); }
    int position(int zeile) const;
    // Position of the selected entry in the line's list, -1 when none is selected.
    int auswahlIndex(int zeile) const;
    // Selects entry `index` of the line's list (a counter control that stands for it);
    // an index beyond the list selects none.
    void setzeAuswahlIndex(int zeile, int index);
    // The value as a whole number or as a number; `ersatz` when it is none.
    int ganzzahl(int zeile, int ersatz = 0) const;
    // The entry of a choice line as its enum; nothing when none is selected.
    template <class E>
    std::optional<E> auswahl(int zeile) const {
        return auswahlAus<E>(wert(zeile));
    }
    // The same for a value that may also be the text the list shows (a control typed into).
    template <class E>
    std::optional<E> auswahlOderAngezeigt(int zeile) const {
        const auto e = auswahlAus<E>(wert(zeile));
        return e ? e : auswahlAusAngezeigt<E>(wert(zeile));
    }
    double zahl(int zeile, double ersatz = 0.0) const;

    // Applies a value read from a settings file to line `zeile` by the rule of its kind
    // (flags, choices, coded texts, working copies), then runs its reactions. A choice
    // that no entry equals is left without selection (value ""). False, with the value
    // unchanged, when a value that must be a number is none (7, 13, 27, 38, 39, 45, 47,
    // 48, 56, 124, 125) or a relay value (15 … 18) is empty; the reading then stops.
    // `ausDatei`: the value was read from the settings file. Only then is a password in
    // clear text what the file holds (a hand-edited or older file); one given otherwise
    // (the dry run's --setze) counts as typed, so it never reaches the file in clear.
    bool anwenden(int zeile, std::string_view dateiwert, bool ausDatei = false);
    // The value a line is written with: line 1 "Standard", flags "1"/"0", spaces of coded
    // lines as "€€€", passwords through passwortSchuetzen. A list without selection is
    // written with its working copy, or else with the value read that no entry equals,
    // so the next reading does not fail.
    std::string dateiwert(int zeile) const;
    // Refreshes the working copies marked "refreshed after a save" from the values. A
    // list without a selection (empty value) keeps the copy in force.
    void arbeitskopienAuffrischen();
    // The step after line 125 of a reading: the working copies of the stage-1 pulses
    // from lines 28 and 29. False when one of them is not a whole number.
    bool nachLetzterZeile();

    // What a line does beyond holding its value, registered by the module that uses it:
    // on reading (after anwenden()), on a change of its control, on leaving its field.
    // A line may have several reactions; they run in the order they were registered.
    void beiAnlass(int zeile, std::initializer_list<Anlass> anlaesse, std::function<void()> reaktion);
    // False when the line has no reaction for this occasion.
    bool reagieren(int zeile, Anlass anlass);

    // Counts every change of a value or a working copy, so what is derived from the
    // settings (the lines of the file, typed values of the modules) is made again only
    // when it moved.
    uint64_t aenderungen() const { return aenderungen_; }

    // The working copies that the using parts read; changing one counts as a change.
    const Arbeitskopien& kopie() const { return kopie_; }
    Arbeitskopien& kopieAendern() {
        ++aenderungen_;
        return kopie_;
    }

    // Protection of the passwords (lines 96 … 99) in the file. Unset: written and read
    // in clear. `entschluesseln` gets every value read and returns a clear value unchanged.
    // An unchanged password keeps its protected text, so an unchanged file is rewritten
    // with the same bytes. `schuetzen` gives an empty text when it cannot protect (no
    // key): the line then keeps what the file held (a new password is never written in
    // clear), the session keeps its password, and passwoerterOffen() tells so until a
    // later save protects it; `schutzfehler` says why.
    std::function<std::string(std::string_view klartext)> passwortSchuetzen;
    std::function<std::string(std::string_view dateiwert)> passwortEntschluesseln;
    std::function<std::string()> passwortSchutzfehler = [] { return std::string(); };
    bool passwoerterOffen() const;

    bool EinstellungenKorrupt = false;
    // The extra settings file could not be read; while true it is not saved.
    bool ZusatzKorrupt = false;
    // Lines of the extra settings file with keys this program does not know (a later
    // version's), written back as they were read.
    std::vector<std::pair<std::string, std::string>> fremdeZusatzwerte;

private:
    struct Reaktion {
        int zeile;
        uint8_t anlaesse;
        std::function<void()> fn;
    };
    Arbeitskopien kopie_;
    std::vector<Reaktion> reaktionen_;
    uint64_t aenderungen_ = 0;
    uint64_t aufgefrischtBei_ = UINT64_MAX;
    // What the file holds for a password line and the clear text it stands for.
    struct Passworttext {
        std::string klar, text;
        bool geschuetzt = false;  // `text` is a protected token
        bool offen = false;       // the session's password could not be protected
    };
    Passworttext& passworttext(int zeile) const {
        return passwoerter_[static_cast<size_t>(zeile - EZ::PasswordHeizung)];
    }
    std::string passwortDateiwert(int zeile) const;
    std::array<std::string, Zeilenende> werte_;
    std::array<std::string, Zeilenende> ohneEintrag_;  // a value read that no list entry equals
    mutable std::array<Passworttext, 4> passwoerter_;  // lines 96 … 99
};

}  // namespace sudlino
