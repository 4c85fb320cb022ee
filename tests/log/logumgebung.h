#pragma once
// The brew log and its viewer on a temporary installation, wired to a process's hooks,
// the settings and the registry as in the program; logs made by the program's own
// line writer.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/anzeige.h"
#include "base/simschleife.h"
#include "base/steuerbefehle.h"
#include "base/textdatei.h"
#include "base/uhr.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "log/braulog.h"
#include "log/logansicht.h"
#include "log/logzeile.h"

namespace sudlino::test {

// Row r of a log that starts 16.12.2024 14:00:00 and samples every `takt` ms.
using Zeilenbild = std::function<LogZeile(int r)>;

inline LogZeile standardzeile(int r, int64_t takt = 5000) {
    LogZeile z;
    z.zeit = DatumZeit{2024, 12, 16, 14, 0, 0, 0}.plus(r * takt);
    z.ist = 20 + r * 0.5;
    z.soll = 65;
    return z;
}

inline std::string loginhalt(int zeilen, const Zeilenbild& bild = {}) {
    std::string inhalt;
    for (int r = 0; r < zeilen; ++r) inhalt += (bild ? bild(r) : standardzeile(r)).text() + "\r\n";
    return inhalt;
}

struct Logumgebung {
    Tempordner tmp;
    Installation inst{tmp.pfad};
    SimSchleife schleife;
    SimUhr uhr{schleife, 0, {2024, 12, 16, 14, 3, 0, 0}};
    Brauprozess bp;
    Messwerte mw;
    Aktoren aktoren;
    Rastplan plan;
    Einstellungen einst;
    Prozesshaken haken;
    Steuerbefehle befehle;
    Bedienung bedienung;
    Anzeige anzeige;
    Listendialoge dialoge;
    Meldungen meldungen = meldungenFuer(dialoge);
    std::string rezeptname = "Pils";
    Warnanzeige warnungen{anzeige};
    BrauLog log{schleife, inst, uhr, {bp, mw, aktoren}, einst, haken, warnungen, [this] { return rezeptname; }};
    LogAnsicht ansicht{schleife, inst, bp, plan, log, einst, anzeige, meldungen, haken, befehle, bedienung};
    Listendateidialoge dateiwahl;

    explicit Logumgebung(bool mitLogordner = true) {
        if (mitLogordner) std::filesystem::create_directories(tmp / "log");
        ansicht.setzeDateidialoge(dateiwahl);
    }

    std::filesystem::path logdatei(const std::string& name, const std::string& inhalt) {
        const auto p = tmp / "log" / name;
        schreibeRoh(p, inhalt);
        return p;
    }
    // Loads a log as "Log laden" does.
    void lade(const std::string& inhalt) {
        dateiwahl.antworten.push_back(logdatei("geladen.log", inhalt));
        klick(Steuer::BitBtn12);
    }
    void klick(Steuer s) {
        if (!befehle.klick(s)) throw std::logic_error("keine Aktion für " + std::string(name(s)));
    }
    bool aktiv(Steuer s) const { return anzeige.aktiv(s); }
    std::vector<std::string> logzeilen() const { return zerlegeZeilen(leseRoh(log.pfad())); }
};

}  // namespace sudlino::test
