// Seeded kills: a brew drawn from a seed is killed at a random second, the program is
// started again after a random time away and answers the question at random; then the
// two traces and the brew log are checked. SUDLINO_NEUSTARTS sets the number of seeds
// (each of the four groups runs that many / 4); scripts/neustarts.sh runs many.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "base/datumzeit.h"
#include "base/textdatei.h"
#include "persist/rezeptdatei.h"
#include "sim/simlauf.h"

using namespace simtest;

namespace {

namespace fs = std::filesystem;

const sudlino::DatumZeit Anfang{2026, 1, 1, 8, 0, 0, 0};
constexpr int64_t Tag = 24 * 3600;

std::string datum(int64_t sekunden) { return Anfang.plus(sekunden * 1000).text("dd.mm.yyyy hh:nn:ss"); }

std::vector<std::string> liste(const std::string& zeile, std::string_view name) {
    const std::string l = feld(zeile, name);
    std::vector<std::string> aus;
    if (l.size() < 2) return aus;
    std::stringstream s(l.substr(1, l.size() - 2));
    for (std::string teil; std::getline(s, teil, ',');) aus.push_back(teil);
    return aus;
}

int64_t zahl(const std::string& zeile, std::string_view name) {
    const std::string f = feld(zeile, name);
    return f.empty() ? -1 : std::stoll(f);
}

bool allesAus(const std::string& zeile) {
    const std::string a = feld(zeile, "Aktor");
    for (size_t p = a.find(':'); p != std::string::npos; p = a.find(':', p + 1))
        if (a[p + 1] != '0') return false;
    return true;
}

// A temperature that swings between 35…50 °C and 80…95 °C, so every target is passed
// from below and from above; points at global seconds.
struct Verlauf {
    std::vector<std::pair<int64_t, double>> punkte;
    double bei(int64_t t) const {
        for (size_t i = 1; i < punkte.size(); ++i)
            if (punkte[i].first >= t) {
                const auto [t0, v0] = punkte[i - 1];
                const auto [t1, v1] = punkte[i];
                return v0 + (v1 - v0) * static_cast<double>(t - t0) / static_cast<double>(t1 - t0);
            }
        return punkte.back().second;
    }
    // The script of a run that begins at global second `ab`.
    std::string skript(int64_t ab, int64_t laenge) const {
        std::string s = "0:" + std::to_string(bei(ab));
        for (const auto& [t, v] : punkte)
            if (t > ab && t <= ab + laenge) s += "," + std::to_string(t - ab) + ":" + std::to_string(v);
        return s;
    }
};

struct Sud {
    sudlino::Rastplan plan;
    int rufe = 0;
    Verlauf verlauf;
    int64_t abbruch = 0, weg = 0, antwortNach = 0;
    bool ja = true;
    std::vector<int64_t> warten1, warten2;  // the brewer's waits at each call, per run
};

std::string brauer(const std::vector<int64_t>& warten) {
    std::string s;
    for (int64_t w : warten) s += (s.empty() ? "" : ",") + std::to_string(w) + ":ok";
    return s;
}

Sud ziehe(uint64_t samen) {
    std::mt19937_64 z(samen);
    const auto gleich = [&](int64_t a, int64_t b) { return std::uniform_int_distribution<int64_t>(a, b)(z); };
    Sud s;
    static const char* Typen[] = {"Bei Rasttemperaturüberschreitung", "Temperaturunabhängig",
                                  "Bei Rasttemperaturunterschreitung"};
    const int anzahl = static_cast<int>(gleich(1, 4));
    for (int n = 1, k = 1; k <= anzahl && n <= sudlino::Rastplan::Anzahl; ++n) {
        auto& r = s.plan[n];
        r.Rastwahl = gleich(0, 6) > 0;  // now and then a row that is off
        r.Solltemp = std::to_string(gleich(50, 75));
        r.Solldauer = std::to_string(gleich(0, 6) == 0 ? 0 : gleich(1, 5));
        r.RastTyp = Typen[gleich(0, 2)];
        r.Brauerruf = gleich(0, 2) == 0;
        r.RastMelde = "Ruf " + std::to_string(n);
        if (!r.Rastwahl) continue;
        ++k;
        s.rufe += r.Brauerruf ? 1 : 0;
    }
    int64_t t = 0;
    bool hoch = gleich(0, 1) == 1;
    s.verlauf.punkte.push_back({0, 20});
    while (t < 3 * Tag) {
        t += t < 3 * 3600 ? gleich(30, 240) : 3600;
        s.verlauf.punkte.push_back({t, static_cast<double>(hoch ? gleich(80, 95) : gleich(35, 50))});
        hoch = !hoch;
    }
    s.abbruch = gleich(2, 1500);
    const int64_t art = gleich(0, 9);
    s.weg = art < 5 ? gleich(1, 120) : art < 9 ? gleich(121, 7200) : gleich(Tag + 1, Tag + 7200);
    s.ja = gleich(0, 9) < 7;
    s.antwortNach = gleich(0, 10);
    for (int i = 0; i < 4; ++i) s.warten1.push_back(gleich(0, 120));
    for (int i = 0; i < 4; ++i) s.warten2.push_back(gleich(0, 120));
    return s;
}

// The installation in memory where there is one: it saves its settings every second.
struct Speicherordner {
    fs::path pfad;
    Speicherordner() {
        const fs::path basis = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string muster = (basis / "sudlino-neustart-XXXXXX").string();
        pfad = ::mkdtemp(muster.data());
        for (const char* o : {"Setup", "Temperatur"}) fs::create_directories(pfad / o);
        fs::copy_file(fs::path(SUDLINO_DATEN) / "Setup" / "Standard_Setup.txt", pfad / "Setup" / "Setup.txt");
    }
    ~Speicherordner() {
        std::error_code ec;
        fs::remove_all(pfad, ec);
    }
};

std::vector<std::string> logzeilen(const fs::path& inst) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(inst / "log", ec))
        // The brew sheet (log_….pdf) lies beside its log.
        if (e.path().filename().string().starts_with("log_") && e.path().extension() == ".log") return sudlino::leseZeilen(e.path()).value_or(std::vector<std::string>{});
    return {};
}

// The first violation of a seed, empty when there is none.
std::string pruefe(uint64_t samen) {
    const Sud s = ziehe(samen);
    Speicherordner inst;
    const fs::path rzt = inst.pfad / "Sud.rzt";
    sudlino::RezeptSpeichern(rzt, s.plan);
    const std::string dir = inst.pfad.string();
    const Ergebnis eins = simuliere({"--verzeichnis", dir, "--rezept", rzt.string(), "--temperatur",
                                     s.verlauf.skript(0, 4 * 3600), "--aktion", "0:start", "--abbruch-bei",
                                     std::to_string(s.abbruch), "--start-datum", datum(0), "--brauer",
                                     brauer(s.warten1)});
    if (eins.code != 0) return "erster Lauf: " + eins.fehler;
    const auto spur1 = spurzeilen(eins);
    if (spur1.empty()) return "erster Lauf ohne Spur";
    const bool abgebrochen = feld(eins.zeilen.back(), "Abbruch") == "true";
    // Running at the last line, unless no rest was left (the last call may have been
    // confirmed): then the stop may have come in the second before the kill.
    const auto alle = [](const std::vector<std::string>& l, const char* wert) {
        return std::all_of(l.begin(), l.end(), [wert](const std::string& x) { return x == wert; });
    };
    const bool nichtsMehr = alle(liste(spur1.back(), "Restdauer"), "0") && alle(liste(spur1.back(), "Nullrast"), "false");
    const bool laeuft = abgebrochen && feld(spur1.back(), "Zustand") != "\"Beendet\"";
    const fs::path journal = inst.pfad / "Setup" / "Brauzustand.txt";
    const bool offen = laeuft && (!nichtsMehr || fs::exists(journal));
    if (fs::exists(journal) != offen) return offen ? "kein Journal nach dem Abbruch" : "Journal nach dem Ende";
    const auto log1 = logzeilen(inst.pfad);

    const int64_t neu = s.abbruch + s.weg;
    const Ergebnis zwei = simuliere({"--verzeichnis", dir, "--temperatur", s.verlauf.skript(neu, 4 * 3600),
                                     "--start-datum", datum(neu), "--antwort",
                                     std::string("Fortsetzen=") + (s.ja ? "6@" : "7@") + std::to_string(s.antwortNach),
                                     "--brauer", brauer(s.warten2)});
    if (zwei.code != 0) return "zweiter Lauf: " + zwei.fehler;
    // The start-up's own line (t 0) follows the lines written while the question waited.
    std::vector<std::string> warten, spur2;
    for (const auto& z : spurzeilen(zwei)) (spur2.empty() && zahl(z, "t") != 0 ? warten : spur2).push_back(z);
    if (spur2.empty()) return "zweiter Lauf ohne Spur nach der Antwort";
    bool gefragt = false;
    int rufe2 = 0;
    for (const auto& z : zwei.zeilen) {
        if (z.find("Fortsetzen?") != std::string::npos) gefragt = true;
        if (feld(z, "Dialog") == "\"Brauerruf\"") ++rufe2;
    }
    const bool veraltet = s.weg > Tag;
    if (gefragt != (offen && !veraltet)) return gefragt ? "gefragt ohne offenen Sud" : "nicht gefragt";
    if (fs::exists(journal)) return "Journal nach dem zweiten Lauf";
    const bool weiter = offen && !veraltet && s.ja;
    // Nothing on from the kill to the answer (the lines while the question waits).
    for (const auto& z : warten)
        if (!allesAus(z) || feld(z, "Zustand") != "\"Beendet\"") return "vor der Antwort: " + z;
    const auto log2 = logzeilen(inst.pfad);
    if (!weiter) {
        for (const auto& z : spur2)
            if (feld(z, "Zustand") != "\"Beendet\"") return "Sud läuft ohne Ja";
        if (log2 != log1) return "Log geändert ohne Ja";
        return {};
    }

    // The log: the lines before stay, one interruption line, no line twice.
    if (log2.size() < log1.size() || !std::equal(log1.begin(), log1.end(), log2.begin())) return "Log umgeschrieben";
    std::vector<std::string> luecken;
    for (const auto& z : log2)
        if (z.starts_with("Unterbrechung von ")) luecken.push_back(z);
    if (luecken.size() != 1) return std::to_string(luecken.size()) + " Unterbrechungszeilen";
    if (std::set<std::string>(log2.begin(), log2.end()).size() != log2.size()) return "Logzeile doppelt";
    const auto von = sudlino::DatumZeit::lese(luecken[0].substr(18, 19));
    if (!von || luecken[0].substr(37) != " bis " + datum(neu)) return "Unterbrechungszeile falsch: " + luecken[0];
    const int64_t stille = (Anfang.plus(neu * 1000).alsMillisekunden() - von->alsMillisekunden()) / 1000;
    if (stille < s.weg || stille > s.weg + 61) return "Unterbrechung von " + std::to_string(stille) + " s";

    // Seconds of each rest's running time, in both runs; and the rests are taken in order.
    std::map<int, int64_t> phase;
    int bisher = 0;
    const auto zaehlen = [&](const std::vector<std::string>& spur) -> std::string {
        for (const auto& z : spur) {
            const int n = static_cast<int>(zahl(z, "AktuelleRast"));
            if (n < bisher && feld(z, "Zustand") != "\"Beendet\"") return "Rast " + std::to_string(n) + " zweimal";
            bisher = std::max(bisher, n);
            if (n < 1 || feld(z, "Zustand") != "\"Laeuft\"" || feld(z, "Brauerrufoffen") == "true") continue;
            const auto rest = liste(z, "Restdauer");
            const auto begonnen = liste(z, "RastphaseBegonnen");
            if (begonnen[static_cast<size_t>(n - 1)] == "true" && rest[static_cast<size_t>(n - 1)] != "0") ++phase[n];
        }
        return {};
    };
    if (auto v = zaehlen(spur1); !v.empty()) return v;
    // It goes on at the rest it stopped at; at a later one only when that had ended, or when
    // the time away used up a rest that runs whatever the temperature.
    const int letzte = static_cast<int>(zahl(spur1.back(), "AktuelleRast"));
    const int erste = static_cast<int>(zahl(spur2.front(), "AktuelleRast"));
    const auto r = static_cast<size_t>(std::max(letzte - 1, 0));
    const bool vorbei = letzte > 0 && liste(spur1.back(), "Restdauer")[r] == "0" &&
                        liste(spur1.back(), "Nullrast")[r] == "false" && feld(spur1.back(), "Brauerrufoffen") == "false";
    const bool unabhaengig = letzte > 0 && s.plan[letzte].RastTyp == "Temperaturunabhängig";
    const bool aufgebraucht = letzte > 0 && liste(spur1.back(), "RastphaseBegonnen")[r] == "true" &&
                              std::stoll(s.plan[letzte].Solldauer) * 60 - phase[letzte] <= 2 + (unabhaengig ? s.weg : 0);
    if (erste != letzte && !((vorbei || aufgebraucht) && erste > letzte))
        return "weiter bei Rast " + std::to_string(erste) + " statt " + std::to_string(letzte);
    const int64_t ersterTeil = letzte > 0 ? phase[letzte] : 0;
    if (auto v = zaehlen(spur2); !v.empty()) return v;
    if (feld(spur2.back(), "Zustand") != "\"Beendet\"") return "Sud endet nicht";
    // Each rest runs its planned time. The one the kill cut runs it less the time away when
    // it runs whatever the temperature, else at most the stretch between the last sign of
    // life and the kill once more.
    const bool geteilt = letzte > 0 && liste(spur1.back(), "RastphaseBegonnen")[r] == "true" && !vorbei;
    for (const auto& [n, sekunden] : phase) {
        const int64_t plan = std::stoll(s.plan[n].Solldauer) * 60;
        if (plan == 0) continue;
        int64_t unten = plan - 3, oben = plan + 3;
        if (n == letzte && geteilt && unabhaengig) {
            unten = std::max(ersterTeil, plan - s.weg) - 3;
            oben = unten + 6;
        } else if (n == letzte && geteilt) {
            oben += stille - s.weg;
        }
        // A rest that began in the second before the kill, after the last line: it ran
        // either all its time after the restart or the rest of it, less the time away.
        const bool vielleicht = n == erste && erste != letzte && s.plan[n].RastTyp == "Temperaturunabhängig";
        const int64_t rest = std::max<int64_t>(plan - s.weg, 0);
        if (vielleicht && sekunden >= rest - 3 && sekunden <= rest + 3) continue;
        if (sekunden < unten || sekunden > oben)
            return "Rast " + std::to_string(n) + " lief " + std::to_string(sekunden) + " s, erwartet " +
                   std::to_string(unten) + " … " + std::to_string(oben);
    }

    // No call lost, none twice: the calls not yet confirmed at the kill come in the second run.
    int bestaetigt = 0, unsicher = 0;
    size_t k = 0;
    for (const auto& z : eins.zeilen) {
        if (feld(z, "Dialog") != "\"Brauerruf\"") continue;
        const int64_t ende = zahl(z, "t") + (k < s.warten1.size() ? s.warten1[k] : 0);
        ++k;
        if (ende + 1 < s.abbruch) ++bestaetigt;
        else if (ende + 1 >= s.abbruch && ende <= s.abbruch) ++unsicher;
    }
    const int erwartet = s.rufe - bestaetigt;
    if (rufe2 < erwartet - unsicher || rufe2 > erwartet) return std::to_string(rufe2) + " Brauerrufe statt " + std::to_string(erwartet);
    return {};
}

uint64_t anzahl() {
    const char* n = std::getenv("SUDLINO_NEUSTARTS");
    return n ? std::strtoull(n, nullptr, 10) : 200;
}

class Neustarts : public ::testing::TestWithParam<int> {};

// SUDLINO_NEUSTART_SAMEN=N: that seed alone, to reproduce a violation.
TEST(Neustart, EinSamen) {
    const char* n = std::getenv("SUDLINO_NEUSTART_SAMEN");
    if (!n) GTEST_SKIP() << "SUDLINO_NEUSTART_SAMEN nicht gesetzt";
    EXPECT_EQ(pruefe(std::strtoull(n, nullptr, 10)), "");
}

TEST_P(Neustarts, KeinGetoeteterSudVerletztEineRegel) {
    const uint64_t je = std::max<uint64_t>(anzahl() / 4, 1);
    const uint64_t ab = 1 + static_cast<uint64_t>(GetParam()) * je;
    int verletzt = 0;
    for (uint64_t samen = ab; samen < ab + je; ++samen) {
        const std::string v = pruefe(samen);
        if (v.empty()) continue;
        ADD_FAILURE() << "Samen " << samen << ": " << v;
        if (++verletzt >= 5) break;
    }
    std::printf("%llu Samen ab %llu, %d Verletzungen\n", static_cast<unsigned long long>(je),
                static_cast<unsigned long long>(ab), verletzt);
}

INSTANTIATE_TEST_SUITE_P(Gruppe, Neustarts, ::testing::Range(0, 4));

}  // namespace
