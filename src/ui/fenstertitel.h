#pragma once
// The window title "Sudlino V 1.64 - kettle - recipe" and the recipe name it carries.
#include <string>

#include "base/anzeige.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"

namespace sudlino {

class Fenstertitel {
public:
    static constexpr const char* Version = "V 1.64";

    // Follows the kettle name (line 123) when it is read or typed.
    Fenstertitel(Anzeige& anzeige, Einstellungen& einst);

    // "noname" until a recipe is loaded or saved; the title shows it from its next setting.
    const std::string& rezeptname() const { return rezeptname_; }
    void setzeRezeptname(std::string name) {
        rezeptname_ = std::move(name);
        importtitel_.clear();
        importname_.clear();
    }
    // An imported plan shows what it is instead of the recipe name (" - Maischen - Sud"),
    // until the next recipe name is set; its brew log is named after the brew.
    void setzeImporttitel(std::string text, std::string sudname = {}) {
        importtitel_ = std::move(text);
        importname_ = std::move(sudname);
    }
    // The name in the brew log's file name: the recipe's, or the imported brew's.
    const std::string& logname() const { return importname_.empty() ? rezeptname_ : importname_; }

    // A note after the recipe name (e.g. a timed start armed again after a restart); "" none.
    void setzeZusatz(std::string zusatz) { zusatz_ = std::move(zusatz); }

    std::string fenstertitel() const;
    void titelSetzen();

private:
    Anzeige& anzeige_;
    const Einstellungen& einst_;
    std::string rezeptname_ = "noname";
    std::string zusatz_;
    std::string importtitel_;
    std::string importname_;
};

// What the window's title bar shows. Taskbars show the window title, not the icon text,
// so while a process runs or pauses the title carries the taskbar text ("Kessel 1 -
// 64°C, 40%"); otherwise the window caption.
std::string titelleiste(const Anzeige& anzeige, const Brauprozess& bp);

// The tray icon's picture: the process state's (Image5), the alarm bell while a brewer
// call waits for the brewer. Its tooltip is the taskbar text.
std::string traybild(const Anzeige& anzeige, const Brauprozess& bp);

}  // namespace sudlino
