#pragma once
// The window title "Sudlino V 1.64 - kettle - recipe" and the recipe name it carries.
#include <string>

#include "base/anzeige.h"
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
    }
    // An imported plan shows what it is instead of the recipe name (" - Maischen - Sud"),
    // until the next recipe name is set.
    void setzeImporttitel(std::string text) { importtitel_ = std::move(text); }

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
};

}  // namespace sudlino
