#pragma once
// The journal of the running brew ("Setup\Brauzustand.txt") and, at start-up, the offer
// to go on with a brew that a crash or a power cut interrupted. Written on every change
// of state, rest, phase, brewer call or manual mode and once a minute (Journaltakt);
// removed by Stop. A journal older than 24 hours is not offered. Nothing switches before
// the brewer has answered.
#include <filesystem>
#include <optional>
#include <string>

#include "base/installation.h"
#include "base/meldungen.h"
#include "base/schleife.h"
#include "base/uhr.h"
#include "core/aktoren.h"
#include "core/brauprozess.h"
#include "core/einstellungen.h"
#include "core/prozess.h"
#include "core/rastplan.h"
#include "io/outputs/handsteuerung.h"
#include "log/braulog.h"
#include "persist/brauzustand.h"
#include "ui/fenstertitel.h"
#include "ui/rasttabelle.h"
#include "ui/rezeptbefehle.h"

namespace sudlino {

// Written by the guardian when it switched everything off; its line leads the offer.
// Its first line; nothing when there is no such file or no line in it.

// "Brauvorgang vom … bei Rast N (Name) unterbrochen, Restzeit M min. Fortsetzen?"
std::string fortsetzungsfrage(const DatumZeit& von, int rast, const std::string& name, int64_t restminuten);

struct Journalteile {
    const Installation& inst;
    const Uhr& uhr;
    Prozess& prozess;
    Brauprozess& bp;
    Rastplan& plan;
    Aktoren& aktoren;
    const Einstellungen& einst;
    Meldungen& meldungen;
    BrauLog& log;
    Fenstertitel& titel;
    Rezeptbefehle& rezepte;
    Rasttabelle& tabelle;
    Handsteuerung& hand;
};

class Brauzustandsjournal {
public:
    static constexpr int64_t Hoechstalter = int64_t{24} * 3600 * 1000;

    Brauzustandsjournal(Schleife& schleife, const Journalteile& t);
    Brauzustandsjournal(const Brauzustandsjournal&) = delete;
    Brauzustandsjournal& operator=(const Brauzustandsjournal&) = delete;

    // At the end of the start-up, before anything may switch: asks about an interrupted
    // brew and goes on with it on "Ja". From here on the journal is kept.
    // `vorab`: a line that comes first in the question (the guardian's report). False when
    // nothing was asked, so the caller tells that line itself.
    bool Anbieten(const std::optional<std::string>& vorab = std::nullopt);
    // The entry of the running process now (also by Journaltakt).
    void schreiben();

    Timer Journaltakt;
    std::filesystem::path datei() const { return t_.inst.pfad(Brauzustandsdatei); }

private:
    // What a new entry is written for when it changes.
    struct Stand {
        Zustand zustand = Zustand::Beendet;
        int rast = 0;
        bool begonnen = false, ruf = false;
        int zwang = 0;
        std::array<bool, 4> hand{};
        int multistart = 0;
        bool operator==(const Stand&) const = default;
    };
    Stand stand() const;
    void nachTakt();
    void entfernen();
    Brauzustand erfassen() const;
    void fortsetzen(const Brauzustand& z, const DatumZeit& von, const DatumZeit& jetzt,
                    const std::optional<std::string>& vorab);

    Journalteile t_;
    bool bereit_ = false;  // the start-up's offer is over
    std::optional<Stand> geschrieben_;
};

}  // namespace sudlino
