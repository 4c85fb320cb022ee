/*
 * Runs the brewer call: a timer tick finds the process waiting, opens a modal dialog and shows it
 * again after each press until the brewer confirms or the program ends. Each round builds the
 * request afresh from the current alarm mode and the stirrer and heater captions, so a press
 * changes the state and the next round offers the step after it. The alarm mode lives both in
 * modus_ and in the intervals of two alarm timers, and a switch has to set both. Confirming brings
 * back the mode from before the call and lets the process go on.
 */
#include "core/brauerruf.h"

#include <algorithm>

#include "base/zahltext.h"

namespace sudlino {

namespace {
// The order must match the enum Alarmmodus, because text() and alarmmodus() cast between index and
// enum value.
constexpr std::array<std::string_view, 3> alarmmodi = {"Alarm pulsen", "Alarm still", "Alarm aktiv"};
}

std::string_view text(Alarmmodus m) { return alarmmodi[static_cast<size_t>(m)]; }

// Only an exact match counts; other text gives no mode instead of a default.
std::optional<Alarmmodus> alarmmodus(std::string_view t) {
    for (size_t i = 0; i < alarmmodi.size(); ++i)
        if (alarmmodi[i] == t) return static_cast<Alarmmodus>(i);
    return std::nullopt;
}

// The remainder closes the circle: after Aktiv (2) comes 3 % 3 = 0, Pulsen.
Alarmmodus naechster(Alarmmodus m) { return static_cast<Alarmmodus>((static_cast<size_t>(m) + 1) % alarmmodi.size()); }

// The result is in milliseconds: position 5 gives 5 * 2000 = 10000, position 0 counts as 1 and
// gives 1000.
int64_t alarmdauer(int position) {
    const int p = std::clamp(position, 1, 10);
    return p * (p <= 3 ? 1000 : p <= 7 ? 2000 : 3000);
}

size_t zeichenanzahl(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // continuation bytes do not count
    }));
}

Brauerrufanfrage brauerrufanfrage(std::string text, std::array<std::string, 4> beschriftungen,
                                  Fensterlage fenster, double skala) {
    Brauerrufanfrage a;
    // Has to be counted before the text is moved away below. Characters are counted, so an umlaut
    // with its two bytes does not widen the dialog early.
    const bool breit = zeichenanzahl(text) >= 100;
    a.text = std::move(text);
    a.beschriftungen = std::move(beschriftungen);
    a.breite = breit ? 817 : 417;
    a.links = fenster.links + (breit ? 100 : 240);
    a.oben = fenster.oben + 250;
    // Grid step of the four buttons, each 10 narrower than the step. Narrow: left edges 10, 110,
    // 210, 310 with width 90, ending at 400 of 417; wide: 10, 210, 410, 610 with width 190, ending
    // at 800 of 817.
    const int raster = breit ? 200 : 100;
    for (int k = 1; k <= 4; ++k)
        a.knoepfe[static_cast<size_t>(k - 1)] = {k * raster - (raster - 10), raster - 10};
    a.textbreite = a.breite - 80;
    a.faktor = static_cast<double>(runde(skala * 100)) / 100.0;
    return a;
}

Brauerruf::Brauerruf(Schleife& schleife, Rastplan& plan, Brauprozess& bp, Einstellungen& einst, Regelung& regelung,
                     Anzeige& anzeige, Meldungen& meldungen, Steuerbefehle& befehle)
    : MessageTimer(schleife, "MessageTimer", 1000, true),
      plan_(plan), bp_(bp), einst_(einst), schalt_(regelung.schalt), zeit_(regelung.zeit),
      anzeige_(anzeige), meldungen_(meldungen) {
    MessageTimer.setzeHandler([this] { Brauerrufpruefen(); });
    befehle.beiKlick(Steuer::Button1, [this] { AlarmmodusUmschalten(); });
    einst.beiAnlass(EZ::AlarmPulsDauer, {Anlass::Lesen, Anlass::Aenderung}, [this] { AlarmpulsAnwenden(); });
    einst.beiAnlass(EZ::AlarmPauseDauer, {Anlass::Lesen, Anlass::Aenderung}, [this] { AlarmpauseAnwenden(); });
}

void Brauerruf::setzeModus(Alarmmodus m) {
    modus_ = m;
    anzeige_.setzeText(Steuer::Button1, std::string(text(m)));
}

void Brauerruf::AlarmmodusUmschalten() {
    const Alarmmodus nachher = naechster(modus_);
    // A new interval on a running timer restarts its count, so the mode applies at once.
    if (nachher == Alarmmodus::Still) {
        // Silence is made by the timers alone: switching on is put off by 9999999 ms, about 2.8
        // hours, and switching off comes after 1 ms. Aktiv swaps the two values.
        zeit_.TimerAEin.setzeIntervall(9999999);
        zeit_.TimerAAus.setzeIntervall(1);
    } else if (nachher == Alarmmodus::Aktiv) {
        zeit_.TimerAEin.setzeIntervall(1);
        zeit_.TimerAAus.setzeIntervall(9999999);
    } else {
        zeit_.TimerAEin.setzeIntervall(alarmdauer(einst_.position(EZ::AlarmPauseDauer)));
        zeit_.TimerAAus.setzeIntervall(alarmdauer(einst_.position(EZ::AlarmPulsDauer)));
    }
    setzeModus(nachher);
}

// In the other modes the sliders take effect when the mode returns to pulsing.
void Brauerruf::AlarmpulsAnwenden() {
    if (modus_ == Alarmmodus::Pulsen)
        zeit_.TimerAAus.setzeIntervall(alarmdauer(einst_.position(EZ::AlarmPulsDauer)));
}

void Brauerruf::AlarmpauseAnwenden() {
    if (modus_ == Alarmmodus::Pulsen)
        zeit_.TimerAEin.setzeIntervall(alarmdauer(einst_.position(EZ::AlarmPauseDauer)));
}

void Brauerruf::Brauerrufpruefen() {
    // MessageTimer is stopped while the dialog is open; this also keeps a handler that
    // someone else's modal loop dispatches from opening a second dialog.
    if (offen_ || ende_ || !bp_.Brauerrufoffen) return;
    offen_ = true;
    rufen();
    offen_ = false;
    anfrage_.reset();
}

void Brauerruf::rufen() {
    const int n = bp_.AktuelleRast;
    // A rest number outside the plan must not index it; the call then has no rest text, and the
    // stirrer button starts at "Ein".
    const bool gueltig = n >= 1 && n <= Rastplan::Anzahl;
    std::string rufText = gueltig ? plan_[n].RastMelde : std::string();
    const bool ruehrflag = gueltig && plan_[n].Ruehrwerk;
    std::string ruehrLabel = ruehrflag ? "Aus" : "Ein";
    std::string heizLabel = "Aus";

    const Alarmmodus gemerkt = modus_;
    if (!rufText.empty()) rufText = "\r" + rufText + "\r";
    const std::string text = "Rast wurde beendet!\r" + rufText + "\r" + "- OK um Brauvorgang fortzusetzen.";

    for (;;) {
        // Stands inside the loop, so the alarm is switched on again for each repeated dialog.
        schalt_.AlarmEinschalten();
        MessageTimer.stoppen();
        anfrage_ = brauerrufanfrage(
            text, {"OK", std::string(sudlino::text(naechster(modus_))), "Rührwerk " + ruehrLabel, "Heizung " + heizLabel},
            meldungen_.fenster(), meldungen_.skala());
        const int antwort = dialoge_->zeige(*anfrage_);
        // Leaves before the clean-up below: Brauerrufoffen stays set and MessageTimer stays
        // stopped.
        if (ende_) return;
        if (antwort == Ergebnis::Ja) break;
        if (antwort == Ergebnis::Nein) AlarmmodusUmschalten();
        else if (antwort == Ergebnis::Ok) ruehrwerkKnopf(ruehrLabel, ruehrflag);
        else if (antwort == Ergebnis::Abbruch) heizungKnopf(heizLabel, bp_.Heizungszwang);
        // anything else (close box): the dialog comes again
    }

    // The mode chosen in the dialog applies to this call only; a full round of the switch
    // also when it was not changed, so the alarm timers get the mode's intervals afresh.
    do AlarmmodusUmschalten();
    while (modus_ != gemerkt);
    // Cleared before MessageTimer starts again, otherwise its next tick would open the same call
    // once more.
    bp_.Brauerrufoffen = false;
    // Back to automatic, which also fits the caption "Aus" that the next call starts with.
    bp_.Heizungszwang = 0;
    MessageTimer.starten();
    schalt_.AlarmAusschalten();
    zeit_.TimerRSet.starten();
    zeit_.TimerAEin.stoppen();
    zeit_.TimerAAus.stoppen();
}

// The caption names what the next press does. With ruehrflag the order is "Aus", "Ein", "Auto";
// without it the button only alternates between "Ein" and "Aus". Each forced state stops the
// timers that could undo it.
void Brauerruf::ruehrwerkKnopf(std::string& label, bool ruehrflag) {
    if (label == "Aus") {
        schalt_.RuehrwerkAusschalten();
        zeit_.TimerRSet.stoppen();
        zeit_.TimerREin.stoppen();
        label = "Ein";
    } else if (label == "Ein") {
        schalt_.RuehrwerkEinschalten();
        zeit_.TimerRSet.stoppen();
        zeit_.TimerRAus.stoppen();
        label = ruehrflag ? "Auto" : "Aus";
    } else {  // "Auto": back to the automatic cycle
        schalt_.RuehrwerkEinschalten();
        zeit_.TimerRSet.starten();
        label = "Aus";
    }
}

// Steps the override 0, 1, 2 and back to 0, with the caption one step ahead. `zwang` refers to the
// shared process state, so a press counts while the dialog is still open.
void Brauerruf::heizungKnopf(std::string& label, int& zwang) {
    if (label == "Aus") {
        zwang = 1;
        label = "Ein";
    } else if (label == "Ein") {
        zwang = 2;
        label = "Auto";
    } else {
        zwang = 0;
        label = "Aus";
    }
}

}  // namespace sudlino
