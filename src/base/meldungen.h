#pragma once
// Rueckfrage and Hinweis: the scaled message dialogs, placed beside the main window.
#include <functional>
#include <string>
#include <vector>

#include "base/dialoge.h"

namespace sudlino {

struct Fensterlage {
    int links = 20, oben = 20;
};

// left + round(dx·s), top + round(dy·s); the dialog scales by round(s·100)/100.
Platzierung platziere(Fensterlage fenster, int dx, int dy, double s);
// The scale factor from the text of the window-scale field; not a number, or a number
// outside 0.6 … 1.6, counts as 1.
double skalaAusText(const std::string& text);

class Meldungen {
public:
    Meldungen(Dialoge& dialoge, std::function<Fensterlage()> fenster, std::function<std::string()> skala);

    int rueckfrage(const std::string& text, Dialogart art, const std::vector<std::string>& beschriftungen,
                   int dx = 350, int dy = 250);
    int hinweis(const std::string& text, int dx = 350, int dy = 250);
    // Buttons "Ja" and "Nein", answered with Ergebnis::Ja and Ergebnis::Nein.
    int jaNein(const std::string& text, Dialogart art, int dx = 350, int dy = 250);

    // The program is ending: no dialog may hold the all-off of the channels after it (a
    // failing off script's notice would wait for the brewer while the plugs stay on), so
    // from now on nothing is shown and every question is answered as by its close box.
    void verstummen() { stumm_ = true; }
    bool stumm() const { return stumm_; }

    Platzierung platzierung(int dx, int dy) const;
    double skala() const;
    Fensterlage fenster() const { return fenster_(); }
    Dialoge& dialoge() { return dialoge_; }

private:
    Dialoge& dialoge_;
    std::function<Fensterlage()> fenster_;
    std::function<std::string()> skala_;
    bool stumm_ = false;
};

}  // namespace sudlino
