#pragma once
// The window "Multistart" (its model): up to five recipe files brewed one after the
// other. The queue itself is the process's; Start and Stop consume it.
#include <filesystem>
#include <functional>
#include <optional>

#include "base/anzeige.h"
#include "base/bedienung.h"
#include "base/meldungen.h"
#include "base/signal.h"
#include "base/steuerbefehle.h"
#include "core/brauprozess.h"
#include "core/prozess.h"

namespace sudlino {

// Also the window as the dry run works it ("Multistart.Button1"); "Hinzufügen" takes
// the next file of the dialog script.
class Multistartfenster : public Bedienfenster {
public:
    // Registers BitBtn17 (open). `rezeptWaehlen` is the main window's recipe open dialog.
    Multistartfenster(Prozess& prozess, const Brauprozess& bp, Anzeige& anzeige, Meldungen& meldungen,
                      Steuerbefehle& befehle, std::function<std::optional<std::filesystem::path>()> rezeptWaehlen);
    Multistartfenster(const Multistartfenster&) = delete;
    Multistartfenster& operator=(const Multistartfenster&) = delete;

    void Oeffnen();
    void Hinzufuegen(int n);  // entry 1 … 5
    void Loeschen(int n);
    void Ok();                // BitBtn1
    void Abbruch();           // BitBtn2

    bool offen() const { return offen_; }
    // How often it was opened; a window already open comes to the front again.
    uint64_t oeffnungen() const { return oeffnungen_; }
    // After every change the window shows (open, close, an entry).
    Signal<> fensterGeaendert;
    // Edit1 … Edit5.
    const std::string& eintrag(int n) const;
    // The window sits at the main window + 50, 50; it does not block the main window.
    Platzierung platzierung() const { return meldungen_.platzierung(50, 50); }

    bool kennt(std::string_view name) const override;
    std::optional<std::string> unpassend(Handlung h, std::string_view name) const override;
    std::optional<std::string> ausfuehren(Handlung h, std::string_view name, const std::string& wert) override;
    void beobachten(std::string_view name, Zustandsschreiber& aus) const override;

private:
    Multistart& queue_;
    const Brauprozess& bp_;
    Anzeige& anzeige_;
    Meldungen& meldungen_;
    std::function<std::optional<std::filesystem::path>()> rezeptWaehlen_;
    bool offen_ = false;
    uint64_t oeffnungen_ = 0;
};

}  // namespace sudlino
