/*
 * Builds the Meldung for a message dialog and returns the answer code. Position and scale are
 * worked out anew for each message from the two callbacks, so a moved window or an edited scale
 * field counts for the next dialog. Once stumm_ is set, rueckfrage() and hinweis() answer without
 * calling the dialog port.
 */
#include "base/meldungen.h"

#include "base/zahltext.h"

namespace sudlino {

// The offsets use the exact s, only the returned factor is rounded: with s = 1.234 and dx = 350
// the left edge moves by 432 and the factor is 1.23.
Platzierung platziere(Fensterlage f, int dx, int dy, double s) {
    return {f.links + static_cast<int>(runde(dx * s)), f.oben + static_cast<int>(runde(dy * s)),
            static_cast<double>(runde(s * 100)) / 100.0};
}

double skalaAusText(const std::string& text) {
    // The field is checked only when it is left; a dialog that opens meanwhile uses
    // 1.0 for anything outside the allowed 0.6 … 1.6.
    const auto s = alsZahl(text);
    return s && *s >= 0.6 && *s <= 1.6 ? *s : 1.0;
}

Meldungen::Meldungen(Dialoge& dialoge, std::function<Fensterlage()> fenster, std::function<std::string()> skala)
    : dialoge_(dialoge), fenster_(std::move(fenster)), skala_(std::move(skala)) {}

double Meldungen::skala() const { return skalaAusText(skala_()); }

Platzierung Meldungen::platzierung(int dx, int dy) const { return platziere(fenster_(), dx, dy, skala()); }

int Meldungen::rueckfrage(const std::string& text, Dialogart art, const std::vector<std::string>& beschriftungen,
                          int dx, int dy) {
    Meldung m;
    m.form = Meldung::Form::Rueckfrage;
    m.text = text;
    m.art = art;
    m.mitAbbruch = beschriftungen.size() >= 2;
    m.beschriftungen = beschriftungen;
    m.platz = platzierung(dx, dy);
    // Two or more captions give Geschlossen here, a single one gives Ok, so a muted choice is not
    // confirmed.
    if (stumm_) return m.escape();
    return dialoge_.zeige(m);
}

int Meldungen::jaNein(const std::string& text, Dialogart art, int dx, int dy) {
    Meldung m;
    m.form = Meldung::Form::Rueckfrage;
    m.text = text;
    m.art = art;
    // Makes escape() give Geschlossen, which is neither Ja nor Nein.
    m.mitAbbruch = true;
    m.jaNein = true;
    m.beschriftungen = {"Ja", "Nein"};
    m.platz = platzierung(dx, dy);
    return dialoge_.zeige(m);
}

int Meldungen::hinweis(const std::string& text, int dx, int dy) {
    Meldung m;
    m.form = Meldung::Form::Hinweis;
    m.text = text;
    m.art = Dialogart::Information;
    m.beschriftungen = {"OK"};
    m.platz = platzierung(dx, dy);
    if (stumm_) return Ergebnis::Ok;
    return dialoge_.zeige(m);
}

}  // namespace sudlino
