#pragma once
// The recipe file dialogs as modal QFileDialogs (not the desktop's own, so they can be
// placed): right after opening they move to the main window's left + 200, top + 100, the
// corner the program's own placement moves them to a moment later.
#include "base/dateidialoge.h"

class QWidget;

namespace sudlino {

// "Rezept-Datei|*.rzt|Alle Dateien|*.*" → "Rezept-Datei (*.rzt);;Alle Dateien (*.*)".
std::string qtFilter(const std::string& filter);

class QtDateidialoge : public Dateidialoge {
public:
    explicit QtDateidialoge(QWidget* eltern = nullptr) : eltern_(eltern) {}
    void setzeEltern(QWidget* eltern) { eltern_ = eltern; }

    std::optional<std::filesystem::path> zeige(const Dateianfrage& anfrage) override;

private:
    QWidget* eltern_;
};

}  // namespace sudlino
