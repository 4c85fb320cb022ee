#pragma once
// The main window in the dry run: a click, typed text or a chosen entry by control name,
// passed on as the window passes it on (a check box toggles its value first, a field is
// left after typing), and only where the brewer could reach the control.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/bedienung.h"
#include "ui/einstellungsfelder.h"
#include "ui/sudlino.h"

namespace sudlino {

class Simfenster : public Bedienfenster {
public:
    explicit Simfenster(Sudlino& s);

    bool kennt(std::string_view name) const override;
    std::optional<std::string> unpassend(Handlung h, std::string_view name) const override;
    std::optional<std::string> ausfuehren(Handlung h, std::string_view name, const std::string& wert) override;
    // Text (captions as the logic sets them, a field's value, a list's entry), sichtbar
    // and aktiv (with the holders it lies on), Haken for check boxes, Bild for pictures
    // and picture buttons, Wert for gauges, sliders and up-downs.
    void beobachten(std::string_view name, Zustandsschreiber& aus) const override;

    // Why the brewer cannot reach the control now; nothing when he can.
    std::optional<std::string> unerreichbar(Steuer s) const;

private:
    void klicken(Steuer s);
    std::optional<std::string> tippen(Steuer s, const std::string& text);
    std::optional<std::string> waehlen(Steuer s, const std::string& eintrag);
    std::string gezeigt(Steuer s) const;
    bool haken(Steuer s) const;

    // The rest-table binding and the settings field of each control, found once.
    const Feldbindung* feld(Steuer s) const { return felder_[index(s)]; }
    const Einstellungsfeld* einstellung(Steuer s) const { return einstellungen_[index(s)]; }

    Sudlino& s_;
    std::array<const Feldbindung*, Steueranzahl> felder_{};
    std::array<const Einstellungsfeld*, Steueranzahl> einstellungen_{};
};

}  // namespace sudlino
