#pragma once
// The switch scripts' fields (settings lines 19 … 26) keep the stored values, which are
// the factory's Windows paths ("C:\Sudlino\Batch\Heizung-Ein.bat"); their hint names the
// file that really runs for that value here ("…/Batch/Heizung-Ein.sh").
#include "base/anzeige.h"
#include "base/programmstarter.h"
#include "core/einstellungen.h"

namespace sudlino {

class Batchanzeige {
public:
    Batchanzeige(Einstellungen& einst, Anzeige& anzeige, const Programmstarter& starter);

private:
    void hinweisSetzen(int zeile);

    const Einstellungen& einst_;
    Anzeige& anzeige_;
    const Programmstarter& starter_;
};

}  // namespace sudlino
