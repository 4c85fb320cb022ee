/*
 * Answers the program's dialogs without a user and reports each to an observer. For message and
 * brewer dialogs the `vorgabe` hook comes first, then the script; a wait runs the program on
 * before the answer is returned. During that wait schliessen can leave a remote answer, which
 * replaces the scripted one. File dialogs simply work through a list of paths.
 */
#include "sim/skriptdialoge.h"

#include <optional>
#include <utility>

namespace sudlino {

Skriptdialoge::Skriptdialoge(std::vector<Simantwort> antworten, Beobachter beobachter, Warten warten,
                             std::optional<std::vector<Brauerschritt>> brauer)
    : antworten_(std::move(antworten)),
      imRufBenutzt_(antworten_.size(), false),
      brauer_(std::move(brauer)),
      beobachter_(std::move(beobachter)),
      warten_(std::move(warten)) {}

int Skriptdialoge::antworten(std::string_view art, const std::string& text, int antwort, int64_t warten,
                             const std::array<std::string, 4>* knoepfe) {
    // Reported before the wait, so the observer hears of the dialog when it appears, not when it
    // is answered.
    beobachter_(art, text, antwort, knoepfe);
    if (warten > 0) warten_(warten);
    return antwort;
}

int Skriptdialoge::zeige(const Meldung& m) {
    const std::string_view art = m.form == Meldung::Form::Hinweis ? "Hinweis" : "Rueckfrage";
    if (const auto v = vorgabe ? vorgabe(art, m.text, nullptr) : std::nullopt) return antworten(art, m.text, v->code, v->warten);
    const Simantwort* regel = nullptr;
    for (const auto& a : antworten_)
        if (m.text.find(a.text) != std::string::npos) {
            regel = &a;
            break;
        }
    // Unscripted, the first button: OK, or Ja.
    const int vorgabe = m.jaNein ? Ergebnis::Ja : Ergebnis::Ok;
    return antworten(art, m.text, regel ? regel->code : vorgabe, regel ? regel->warten : 0);
}

int Skriptdialoge::zeige(const Brauerrufanfrage& a) {
    // schliessen is called from within the wait that skriptantwort runs; this count tells it that
    // a brewer call is open.
    ++imRuf_;
    const int geskriptet = skriptantwort(a);
    --imRuf_;
    if (!fernantwort_) return geskriptet;
    // Taken out and emptied, so it cannot answer the next call too. The observer gets a second
    // report, after the scripted one.
    const int fern = *std::exchange(fernantwort_, std::nullopt);
    beobachter_("Brauerruf", a.text, fern, &a.beschriftungen);
    return fern;
}

bool Skriptdialoge::schliessen(int ergebnis) {
    if (imRuf_ == 0) return false;
    fernantwort_ = ergebnis;
    wartenBeenden();
    return true;
}

int Skriptdialoge::skriptantwort(const Brauerrufanfrage& a) {
    // An answer from here uses up neither a brewer step nor a rule.
    if (const auto v = vorgabe ? vorgabe("Brauerruf", a.text, &a.beschriftungen) : std::nullopt)
        return antworten("Brauerruf", a.text, v->code, v->warten, &a.beschriftungen);
    if (!brauer_) return nachRegeln(a);
    if (naechsterSchritt_ >= brauer_->size()) return antworten("Brauerruf", a.text, Ergebnis::Ja, 0, &a.beschriftungen);
    const Brauerschritt& b = (*brauer_)[naechsterSchritt_++];
    return antworten("Brauerruf", a.text, b.code, b.warten, &a.beschriftungen);
}

int Skriptdialoge::nachRegeln(const Brauerrufanfrage& a) {
    const Simantwort* regel = nullptr;
    // With two matching rules that do not answer Ja, the first showing takes the first, the second
    // the second, and the third gets Ja.
    for (size_t i = 0; i < antworten_.size() && !regel; ++i)
        if (!imRufBenutzt_[i] && a.text.find(antworten_[i].text) != std::string::npos) {
            imRufBenutzt_[i] = true;
            regel = &antworten_[i];
        }
    const int antwort = antworten("Brauerruf", a.text, regel ? regel->code : Ergebnis::Ja, regel ? regel->warten : 0,
                                  &a.beschriftungen);
    // Ja ends the call, whether by rule or by default, so every rule is free again for the next
    // one.
    if (antwort == Ergebnis::Ja) imRufBenutzt_.assign(antworten_.size(), false);
    return antwort;
}

std::optional<std::filesystem::path> Skriptdateidialoge::zeige(const Dateianfrage& anfrage) {
    std::optional<std::string> datei;
    if (naechste_ < dateien_.size()) datei = dateien_[naechste_++];
    beobachter_(anfrage, datei);
    if (!datei) return std::nullopt;
    std::error_code ec;
    const auto pfad = std::filesystem::absolute(*datei, ec);
    return ec ? std::filesystem::path(*datei) : pfad;
}

}  // namespace sudlino
