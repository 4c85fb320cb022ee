#pragma once
// Dialogs answered from a script: at once with the confirming button, unless an
// answer rule whose text is part of the dialog's text says otherwise. A rule may let
// the brewer take his time: the loop runs on meanwhile, as under a modal dialog.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/brauerrufdialog.h"
#include "base/dateidialoge.h"
#include "base/dialoge.h"
#include "sim/simoptionen.h"

namespace sudlino {

class Skriptdialoge : public Dialoge, public Brauerrufdialoge {
public:
    // Called when a dialog appears ("Rueckfrage", "Hinweis", "Brauerruf"), with the
    // answer it is going to get and, for the brewer call, the button captions.
    using Beobachter = std::function<void(std::string_view art, const std::string& text, int antwort,
                                          const std::array<std::string, 4>* knoepfe)>;
    // Runs the program on for the given virtual seconds.
    using Warten = std::function<void(int64_t sekunden)>;

    // `brauer`: the brewer's handling of each brewer-call dialog in turn; without it the
    // answer rules decide the brewer call too.
    Skriptdialoge(std::vector<Simantwort> antworten, Beobachter beobachter, Warten warten,
                  std::optional<std::vector<Brauerschritt>> brauer = std::nullopt);

    // Rueckfrage and Hinweis: the first matching rule, else OK.
    int zeige(const Meldung& m) override;
    // The brewer call comes back until its first button ("OK", result Ja) is pressed.
    // With a brewer script each showing takes its next step, OK once it is used up.
    // Otherwise within one call each matching rule answers once, in order; then the
    // call is confirmed, so a script cannot hold it for ever.
    int zeige(const Brauerrufanfrage& a) override;
    // An answer from the phone while a brewer call waits: the wait ends and the call gets
    // this answer instead of the script's.
    bool schliessen(int ergebnis) override;
    std::function<void()> wartenBeenden = [] {};

    // Asked first for every dialog as it appears ("Rueckfrage", "Hinweis", "Brauerruf"
    // with its captions): an answer with its wait, or nothing for the scripts' answer.
    std::function<std::optional<Simantwort>(std::string_view art, const std::string& text,
                                            const std::array<std::string, 4>* knoepfe)>
        vorgabe;

private:
    int antworten(std::string_view art, const std::string& text, int antwort, int64_t warten,
                  const std::array<std::string, 4>* knoepfe = nullptr);
    int nachRegeln(const Brauerrufanfrage& a);
    int skriptantwort(const Brauerrufanfrage& a);

    std::vector<Simantwort> antworten_;
    std::vector<bool> imRufBenutzt_;
    std::optional<std::vector<Brauerschritt>> brauer_;
    size_t naechsterSchritt_ = 0;
    int imRuf_ = 0;
    std::optional<int> fernantwort_;
    Beobachter beobachter_;
    Warten warten_;
};

// File dialogs answered from a list: each open or save dialog takes the next path (a
// relative one taken against the current directory); when the list is used up, every
// further dialog is cancelled.
class Skriptdateidialoge : public Dateidialoge {
public:
    // Called with each request and the path as given, or nothing when it is cancelled.
    using Beobachter = std::function<void(const Dateianfrage& anfrage, const std::optional<std::string>& datei)>;
    Skriptdateidialoge(std::vector<std::string> dateien, Beobachter beobachter)
        : dateien_(std::move(dateien)), beobachter_(std::move(beobachter)) {}

    std::optional<std::filesystem::path> zeige(const Dateianfrage& anfrage) override;

private:
    std::vector<std::string> dateien_;
    size_t naechste_ = 0;
    Beobachter beobachter_;
};

}  // namespace sudlino
