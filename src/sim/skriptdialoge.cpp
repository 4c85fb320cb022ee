#include "sim/skriptdialoge.h"

namespace sudlino {

Skriptdialoge::Skriptdialoge(std::vector<Simantwort> antworten, Beobachter beobachter, Warten warten)
    : antworten_(std::move(antworten)),
      imRufBenutzt_(antworten_.size(), false),
      beobachter_(std::move(beobachter)),
      warten_(std::move(warten)) {}

int Skriptdialoge::antworten(std::string_view art, const std::string& text, const Simantwort* regel, int sonst) {
    const int antwort = regel ? regel->code : sonst;
    beobachter_(art, text, antwort);
    if (regel && regel->warten > 0) warten_(regel->warten);
    return antwort;
}

int Skriptdialoge::zeige(const Meldung& m) {
    const Simantwort* regel = nullptr;
    for (const auto& a : antworten_)
        if (m.text.find(a.text) != std::string::npos) {
            regel = &a;
            break;
        }
    return antworten(m.form == Meldung::Form::Hinweis ? "Hinweis" : "Rueckfrage", m.text, regel, Ergebnis::Ok);
}

int Skriptdialoge::zeige(const Brauerrufanfrage& a) {
    const Simantwort* regel = nullptr;
    for (size_t i = 0; i < antworten_.size() && !regel; ++i)
        if (!imRufBenutzt_[i] && a.text.find(antworten_[i].text) != std::string::npos) {
            imRufBenutzt_[i] = true;
            regel = &antworten_[i];
        }
    const int antwort = antworten("Brauerruf", a.text, regel, Ergebnis::Ja);
    if (antwort == Ergebnis::Ja) imRufBenutzt_.assign(antworten_.size(), false);
    return antwort;
}

}  // namespace sudlino
