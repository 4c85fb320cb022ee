#pragma once
// A fault brew (sudlino-sim --stoerungen SEED): the plan its seed draws, carried out on
// the run (the damaged files before the start, the faults of sensor, temperature file and
// disk in their windows, the brewer's answers to every dialog), and the invariants checked
// after every event. The first violation ends the run; its text names the seed.
#include <filesystem>
#include <optional>
#include <string>

#include "sim/laufeingriffe.h"
#include "sim/stoerplan.h"
#include "sim/simwaechter.h"
#include "sim/stoerpruefung.h"
#include "sim/wartewaechter.h"
#include "sim/zufall.h"

namespace sudlino {

class Stoerlauf : public Laufeingriffe {
public:
    // Draws the plan and sets the options of the run from it.
    Stoerlauf(uint64_t samen, Simoptionen& o);
    // Writes the recipe and the damaged files into the fresh installation, and the file
    // dialog's answer into `o`. False, with `fehler`, when the installation cannot be
    // prepared.
    bool vorbereiten(const std::filesystem::path& installation, Simoptionen& o, std::string& fehler);

    // "Samen N, Sekunde S: …" after a violation.
    const std::optional<std::string>& verletzung() const { return meldung_; }
    const Stoerplan& plan() const { return plan_; }

    void angeschlossen(Sudlino& s, SimSchleife& schleife, SimUhr& uhr,
                       std::function<void(const std::string&)> abbrechen) override;
    void vorDemStart(std::string& spur) override;
    void hochgefahren() override;
    void sekunde(int64_t sek, std::string& spur) override;
    std::vector<std::string> sensortexte(int64_t sek, const std::string& messwert) override;
    std::optional<Simantwort> antwort(std::string_view art, const std::string& text,
                                      const std::array<std::string, 4>* knoepfe) override;
    void vorAktion(const Simaktion& a) override;
    void nachAktion(const Simaktion& a, bool ausgefuehrt) override;
    void eigenesEreignis() override;
    void beendet() override;
    bool programmTot() const override { return tot_; }
    std::string spurtext(std::string text) override;

    // How long the loop runs on after the end, to see that nothing switches again.
    static constexpr uint64_t Nachlauf = 5000;

private:
    bool aktiv(Stoerart a, int64_t sek) const;
    void dateiErsetzen(Stoerart a);
    void dateiZurueck();
    void schreibhakenEinsetzen();
    void geraeteStoeren(int64_t sek);
    // After a LogTimer event: a line lost to the full disk is in the red label, and only then.
    void logPruefen();
    void pruefen();
    void stehen(int64_t bis);
    void sterben();
    bool schreibenGestoert() const { return setupGesperrt_ || platteVoll_; }

    Stoerplan plan_;
    Zufall antworten_;
    std::filesystem::path installation_;
    Sudlino* s_ = nullptr;
    SimSchleife* schleife_ = nullptr;
    SimUhr* uhr_ = nullptr;
    std::optional<Stoergeraete> geraete_;
    bool logVoll_ = false;
    std::optional<bool> logGeschrieben_;  // by the LogTimer event under way: whether its line went out
    std::function<void(const std::string&)> abbrechen_;
    std::optional<Stoerpruefung> pruefung_;
    std::optional<Wartewaechter> waechter_;
    std::optional<Simwaechter> wache_;
    bool tot_ = false;
    std::optional<std::string> meldung_;
    int64_t sekunde_ = 0;
    bool setupGesperrt_ = false, platteVoll_ = false;
    std::optional<Stoerart> datei_;  // what lies in place of the temperature file
    std::filesystem::path ersetzt_;
};

}  // namespace sudlino
