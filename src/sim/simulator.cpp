#include "sim/simulator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "base/simschleife.h"
#include "base/systemfehler.h"
#include "base/textdatei.h"
#include "base/uhr.h"
#include "base/zahltext.h"
#include "persist/installationsort.h"
#include "persist/rezeptdatei.h"
#include "sim/echtzeit.h"
#include "sim/jsonzeile.h"
#include "sim/kessel.h"
#include "sim/regelguete.h"
#include "sim/laufeingriffe.h"
#include "sim/simfenster.h"
#include "sim/simdrucker.h"
#include "sim/simoptionen.h"
#include "sim/skriptdialoge.h"
#include "sim/spur.h"
#include "sim/stoerlauf.h"
#include "sim/temperaturskript.h"
#include "ui/sudlino.h"
#include "core/selbsteinstellung.h"
#include "fern/fernzugriff.h"
#include "ui/programmablauf.h"
#include "waechter/waechteranbindung.h"

namespace sudlino {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t Sekunde = 1000;

// A fresh factory installation below the temporary folder, removed when the run ends.
class Scratchinstallation {
public:
    bool anlegen(const fs::path& daten, std::string& fehler) {
        std::string muster = (basisordner() / "sudlino-sim-XXXXXX").string();
        if (!::mkdtemp(muster.data())) {
            fehler = "kann kein temporäres Verzeichnis anlegen in " + basisordner().string();
            return false;
        }
        pfad_ = muster;
        std::error_code ec;
        // The data lives in folders; files beside them (the programs) are not part of it.
        for (auto it = fs::directory_iterator(daten, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !ec)
                fs::copy(it->path(), pfad_ / it->path().filename(), fs::copy_options::recursive, ec);
        if (ec) {
            fehler = "kann die Installationsdaten nicht kopieren aus " + daten.string() + ": " + systemfehlertext(ec);
            return false;
        }
        for (const char* ordner : {"Setup", "Temperatur"}) fs::create_directories(pfad_ / ordner, ec);
        return werkseinstellungen(daten, fehler);
    }
    ~Scratchinstallation() {
        std::error_code ec;
        if (!pfad_.empty()) fs::remove_all(pfad_, ec);
    }
    const fs::path& pfad() const { return pfad_; }

private:
    // The program folder may hold the settings of someone's own runs; a fresh installation
    // starts from the shipped defaults, so its start-up never finds them corrupt.
    bool werkseinstellungen(const fs::path& daten, std::string& fehler) {
        std::error_code ec;
        for (const char* datei : {"Setup.txt", "Save.txt", "Zusatz.txt", "Zusatz_Save.txt"})
            fs::remove(pfad_ / "Setup" / datei, ec);
        const fs::path standard = pfad_ / "Setup" / "Standard_Setup.txt";
        if (!fs::is_regular_file(standard, ec) || !fs::copy_file(standard, pfad_ / "Setup" / "Setup.txt", ec) || ec) {
            fehler = "keine Werkseinstellungen: " + (daten / "Setup" / "Standard_Setup.txt").string() +
                     (ec ? ": " + systemfehlertext(ec) : std::string(" fehlt"));
            return false;
        }
        return true;
    }

    // A memory file system where there is one: the program saves its settings (and syncs
    // them to disk) every second, which would dominate a dry run on a real disk.
    static fs::path basisordner() {
        std::error_code ec;
        if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
        return fs::temp_directory_path(ec);
    }
    fs::path pfad_;
};

std::string ersetzeAlle(std::string text, std::string_view alt, std::string_view neu) {
    for (size_t p = text.find(alt); p != std::string::npos; p = text.find(alt, p + neu.size())) text.replace(p, alt.size(), neu);
    return text;
}

struct Einstellungswahl {
    int zeile;
    std::string wert;
};

// A key or a line number, and a value that the line accepts as a file value would be.
std::optional<Einstellungswahl> pruefeEinstellung(const Simeinstellung& e, std::string& fehler) {
    std::optional<int> zeile;
    if (std::all_of(e.schluessel.begin(), e.schluessel.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const long n = std::strtol(e.schluessel.c_str(), nullptr, 10);
        if (n >= 1 && n <= static_cast<long>(einstellungstabelle().size())) zeile = static_cast<int>(n);
    } else {
        zeile = zeileZuSchluessel(e.schluessel);
    }
    if (!zeile) {
        fehler = "--setze: unbekannte Einstellung \"" + e.schluessel + "\"";
        return std::nullopt;
    }
    const auto& def = einstellungszeile(*zeile);
    const auto abgelehnt = [&](const std::string& warum) {
        fehler = "--setze: Wert \"" + e.wert + "\" für \"" + std::string(def.schluessel) + "\" (Zeile " +
                 std::to_string(*zeile) + ") " + warum;
        return std::nullopt;
    };
    using A = Einstellungsart;
    if (def.art == A::Fest)
        return abgelehnt("nicht änderbar: die Installation ist das Verzeichnis des Laufs (--verzeichnis)");
    if ((def.art == A::Flag || def.art == A::FlagFrueh) && e.wert != "1" && e.wert != "0")
        return abgelehnt("abgelehnt: ein Schalter ist 1 oder 0");
    // A coded choice may come as the file holds it ("10€€€Sekunden") or as shown.
    const std::string wahl = def.kodiert ? ersetzeAlle(e.wert, "€€€", " ") : e.wert;
    if (def.art == A::Auswahl && !wahl.empty() && std::find(def.liste.begin(), def.liste.end(), wahl) == def.liste.end()) {
        std::string eintraege;
        for (const auto& l : def.liste) eintraege += (eintraege.empty() ? "\"" : ", \"") + l + "\"";
        return abgelehnt("ist kein Eintrag der Liste (" + eintraege + ")");
    }
    Einstellungen probe;
    if (!probe.anwenden(*zeile, e.wert)) return abgelehnt("abgelehnt: keine Zahl");
    return Einstellungswahl{*zeile, e.wert};
}

// The relays of the dry run: what the dispatcher sent last.
struct Simkanal : Ausgabekanal {
    Relaiswerte letzte;
    void senden(const Relaiswerte& w) override { letzte = w; }
};

// One run: the program, its loop and clock (virtual, or the wall clock's on the real
// loop), and the scripts around it.
class Lauf {
public:
    Lauf(const Simoptionen& o, Temperaturskript skript, std::ostream& aus, Echtzeit* echt, Laufeingriffe& eingriffe)
        : o_(o),
          skript_(std::move(skript)),
          aus_(aus),
          echt_(echt),
          uhr_(schleife_, o.tickStart, o.startDatum),
          dialoge_(
              o.antworten,
              [this](std::string_view art, const std::string& text, int antwort,
                     const std::array<std::string, 4>* knoepfe) { dialogMelden(art, text, antwort, knoepfe); },
              [this](int64_t s) { warten(s); }, o.brauer),
          dateien_(o.dateien, [this](const Dateianfrage& a, const std::optional<std::string>& d) { dateiMelden(a, d); }),
          ende_(o.dauer ? *o.dauer : -1),
          eingriffe_(eingriffe) {
        if (echt_) dialoge_.wartenBeenden = [this] { echt_->wartenBeenden(); };
        dialoge_.vorgabe = [this](std::string_view art, const std::string& text, const std::array<std::string, 4>* k) {
            return eingriffe_.antwort(art, text, k);
        };
        if (o.kessel) kessel_.emplace(*o.kessel);
        for (const auto& a : o.aktionen) letzteAktion_ = std::max(letzteAktion_, aktionszeit(a));
    }

    ~Lauf() {
        leeren();
        if (temperaturFd_ >= 0) ::close(temperaturFd_);
    }
    void leeren() {
        aus_.write(puffer_.data(), static_cast<std::streamsize>(puffer_.size()));
        puffer_.clear();
        if (!echt_) return;
        aus_.flush();  // a reader follows the trace as it comes
        // The reader has gone (`| head`, a closed ssh session; SIGPIPE is ignored): the
        // run ends as a SIGPIPE would have ended it, but in order, with the outputs off.
        if (aus_.fail() && !leserWeg_ && s_ && !fertig_) {
            leserWeg_ = true;
            schleife().spaeter([this] { echt_->signal(SIGPIPE); });
        }
    }

    // How the program ended; Aufruffehler: a script names what the program does not have.
    enum class Laufende { Gelaufen, StartAbgebrochen, BeendenAbgelehnt, Aufruffehler, LaeuftBereits };
    const std::string& aufruffehler() const { return aufruffehler_; }

    // `beenden`: the close request of the window at the end, its question in the trace.
    // An exception switches the outputs off before it leaves.
    Laufende durchfuehren(const fs::path& installation, const std::vector<Einstellungswahl>& einstellungen,
                         bool beenden) {
        try {
            const Laufende ende = laufen(installation, einstellungen, beenden);
            leeren();
            if (!abbruch_.empty()) throw std::runtime_error(abbruch_);
            return ende;
        } catch (...) {
            leeren();
            notaus();
            throw;
        }
    }
    // 128 + the signal's number after a signal ended the run, else 0.
    int signalende() const { return signalende_; }

private:
    Schleife& schleife() { return echt_ ? echt_->schleife() : static_cast<Schleife&>(schleife_); }
    const Uhr& uhr() { return echt_ ? echt_->uhr() : static_cast<const Uhr&>(uhr_); }
    uint64_t jetzt() const { return echt_ ? echt_->millisekunden() : schleife_.jetzt(); }
    void einmalig(uint64_t zeitpunkt, std::function<void()> fn) {
        if (echt_) echt_->einmalig(zeitpunkt, std::move(fn));
        else schleife_.einmalig(zeitpunkt, std::move(fn));
    }
    void notaus() {
        try {
            if (s_) s_->abschalten();
        } catch (...) {
            // The run fails already; the outputs went off as far as they could.
        }
    }

    Laufende laufen(const fs::path& installation, const std::vector<Einstellungswahl>& einstellungen, bool beenden) {
        s_ = std::make_unique<Sudlino>(schleife(), uhr(), dialoge_, installation,
                                       o_.geraete ? Geraete::Echt : Geraete::Keine);
        lauf().setzeBrauerrufdialoge(dialoge_);
        lauf().setzeDateidialoge(dateien_);
        lauf().logansicht().setzeDrucker(&drucker_);
        // Only the program itself writes its settings there: a look once a minute is enough.
        if (eigeneInstallation()) lauf().einstellungssicherung().pruefabstand = 60;
        haupt_.emplace(*s_);
        if (!bedienungPruefen()) return Laufende::Aufruffehler;
        lauf().relaisausgabe().mithoeren(relais_);
        if (!echt_)
            eingriffe_.angeschlossen(*s_, schleife_, uhr_, [this](const std::string& zeile) {
                if (!fertig_ && !zeile.empty()) puffer_ += zeile + '\n';
                fertig_ = true;
            });
        if (o_.versionsserver) lauf().programmhaken().versionsserver = *o_.versionsserver;
        if (echt_ && o_.geraete) lauf().waechter().setzeProgramm(echt_->waechterprogramm);
        // Armed before the program starts its temperature tick, so each second's line
        // precedes its tick. Second 0 gets no line: the start-up resets the file anyway,
        // and which file it is the settings tell only then.
        if (!echt_) zeitplanAnlegen();
        if (echt_) {
            // The normal end, at once: outputs off and delivered, then the loop ends.
            echt_->signal = [this](int nummer) {
                signalende_ = 128 + nummer;
                fertig_ = true;
                s_->abschalten();
                echt_->beenden(signalende_);
            };
            echt_->fatal = [this](const std::string& fehler) {
                abbruch_ = fehler;
                fertig_ = true;
                notaus();
            };
        }

        eingriffe_.vorDemStart(puffer_);
        s_->hochfahren();
        if (echt_) {
            // Timer1 counts from the start-up: the seconds of the run count from there too.
            versatz_ = jetzt();
            zeitplanAnlegen();
        }
        if (s_->startAbgebrochen()) return s_->laeuftBereits() ? Laufende::LaeuftBereits : Laufende::StartAbgebrochen;
        for (const auto& e : einstellungen) s_->einstellungEingeben(e.zeile, e.wert);
        if (o_.rezept) {
            lauf().rezeptUebernehmen(*o_.rezept);
        }
        eingriffe_.hochgefahren();
        spur(0);
        if (echt_) {
            // The phone page serves on the wall clock only, with the trace's state line.
            lauf().fernzugriff().zustand = [this] {
                return spurzeile(static_cast<int64_t>((jetzt() - versatz_) / 1000), *s_);
            };
            lauf().fernzugriff().freigeben();
            if (!fertig_) echt_->laufen();
        } else {
            while (!fertig_) schleife_.laufeBis((schleife_.jetzt() / Sekunde + 1) * Sekunde);
        }
        if (signalende_ != 0 || !abbruch_.empty() || getoetet_ || eingriffe_.programmTot()) return Laufende::Gelaufen;
        Laufende ende = Laufende::Gelaufen;
        if (beenden) {
            // The run is over, so a wait asked for this answer passes no time.
            schlussfrage_ = true;
            if (!s_->beenden()) ende = Laufende::BeendenAbgelehnt;
        }
        // The end of the run is the end of the program: outputs off, whatever the answer.
        s_->abschalten();
        eingriffe_.beendet();
        return ende;
    }

    // Every S: command and every name to watch must be known before the program starts.
    bool bedienungPruefen() {
        for (const auto& a : o_.aktionen) {
            if (!a.bedienung) continue;
            const auto z = lauf().bedienung().ziel(a.steuerelement, *haupt_);
            if (!z) aufruffehler_ = "--aktion: unbekanntes Steuerelement \"" + a.steuerelement + "\"";
            else if (auto warum = z->fenster->unpassend(*a.bedienung, z->steuer)) aufruffehler_ = "--aktion: " + *warum;
            if (!aufruffehler_.empty()) return false;
        }
        beobachtung_.emplace(o_.beobachte, lauf().bedienung(), *haupt_, aufruffehler_);
        return aufruffehler_.empty();
    }

    // A modal dialog keeps the brewer from the windows behind it.
    void bedienen(const Simaktion& a) {
        std::optional<std::string> fehler;
        if (imDialog_ > 0) {
            fehler = "ein Dialog ist offen";
        } else {
            const auto z = lauf().bedienung().ziel(a.steuerelement, *haupt_);
            eingriffe_.vorAktion(a);
            fehler = z->fenster->ausfuehren(*a.bedienung, z->steuer, a.wert);
            eingriffe_.nachAktion(a, !fehler);
        }
        if (!fehler || fertig_) return;
        puffer_ += bedienfehlerzeile(sekundeJetzt(), handlungsname(*a.bedienung), a.steuerelement, *fehler);
        puffer_ += '\n';
    }

    // The window's close request: not behind a modal dialog; OK ends the program and the run.
    void schliessen(const Simaktion& a) {
        if (fertig_) return;
        if (imDialog_ > 0) {
            puffer_ += bedienfehlerzeile(sekundeJetzt(), Schliessbefehl, "", "ein Dialog ist offen");
            puffer_ += '\n';
            return;
        }
        eingriffe_.vorAktion(a);
        const bool geschlossen = s_->beenden();
        eingriffe_.nachAktion(a, geschlossen);
        if (!geschlossen) return;
        fertig_ = true;
        if (echt_) echt_->beenden(0);
    }

    // The folder as the installation names it ("Rezepte"), so a trace does not depend on
    // where the temporary installation lies.
    void dateiMelden(const Dateianfrage& a, const std::optional<std::string>& datei) {
        if (fertig_) return;
        const fs::path rel = a.ordner.lexically_relative(lauf().installation().basis());
        std::string ordner = a.ordner.string();
        if (!a.ordner.empty() && !rel.empty() && *rel.begin() != "..") {
            ordner.clear();
            for (const auto& teil : rel) ordner += (ordner.empty() ? "" : "\\") + teil.string();
        }
        puffer_ += dateidialogzeile(sekundeJetzt(), a.speichern, a.filter, ordner,
                                    datei ? std::optional(eingriffe_.spurtext(*datei)) : std::nullopt);
        puffer_ += '\n';
    }

    static uint64_t aktionszeit(const Simaktion& a) { return static_cast<uint64_t>(a.sekunde) * Sekunde + 500; }

    // Armed before the program starts its temperature tick (in virtual time), so each
    // second's line precedes its tick at the same instant. On the wall clock the line is
    // written a quarter second before the tick and the state taken a quarter second after.
    static constexpr uint64_t Vorlauf = 250;
    uint64_t zeile(int64_t sek) const {
        const uint64_t v = static_cast<uint64_t>(sek) * Sekunde;
        return echt_ ? versatz_ + v - Vorlauf : v;
    }
    void zeitplanAnlegen() {
        einmalig(zeile(1), [this] { sekundentakt(1); });
        for (const auto& a : o_.aktionen) {
            const uint64_t wann = aktionszeit(a) + (echt_ ? versatz_ : 0);
            if (a.befehl == Schliessbefehl) einmalig(wann, [this, &a] { schliessen(a); });
            else if (a.bedienung) einmalig(wann, [this, &a] { bedienen(a); });
            else einmalig(wann, [this, name = a.steuerelement] { s_->klick(name); });
        }
    }

    int64_t sekundeJetzt() const { return static_cast<int64_t>(jetzt() / Sekunde); }

    void sekundentakt(int64_t sek) {
        if (fertig_) return;
        if (o_.abbruchBei && sek >= *o_.abbruchBei) {
            abbrechen(sek);
            return;
        }
        eingriffe_.eigenesEreignis();
        eingriffe_.sekunde(sek, puffer_);
        if (kessel_) kesselSchritt(sek);
        temperaturSchreiben(sek);
        // Armed now, so it runs after every event already due at this instant.
        einmalig(echt_ ? zeile(sek) + 2 * Vorlauf : jetzt(), [this, sek] { spur(sek); });
        einmalig(zeile(sek + 1), [this, sek] { sekundentakt(sek + 1); });
    }

    // The kill: the program stops where it is, with whatever it has on.
    void abbrechen(int64_t sek) {
        JsonZeile z(puffer_);
        z.ganzzahl("t", sek);
        jsonFlagAnhaengen(z.feld("Abbruch"), true);
        z.schliessen();
        puffer_ += '\n';
        getoetet_ = true;
        fertig_ = true;
        if (echt_) echt_->beenden(0);
    }

    // The second that ends now ran with the outputs the dispatcher last sent: the third
    // relay cools only in its role as cooling.
    void kesselSchritt(int64_t sek) {
        const Relaiswerte& w = relais_.letzte;
        const bool heizung = kessel_->heizwirkung(static_cast<double>(sek - 1), w.ein(Ausgang::Heizung));
        const bool kuehlung = lauf().einstellungen().kopie().kuehlung() && w.ein(Ausgang::Pumpe);
        kessel_->schritt(1.0, heizung, kuehlung, w.ein(Ausgang::Ruehrwerk));
        eingriffe_.kesselstand(sek, *kessel_, w.ein(Ausgang::Heizung));
    }

    // Appends as a sensor writer does: one line, CR LF, one write to the end of the file.
    // The file stays open while it is the one in use: the program replaces it when it grows
    // too long (then the open one has no name any more), and the settings may name another.
    void temperaturSchreiben(int64_t sek) {
        if (!o_.temperaturSchreiben() || (o_.sensorStumm && sek >= *o_.sensorStumm)) return;
        std::string zeile;
        for (const auto& text : eingriffe_.sensortexte(sek, kessel_ ? festkomma(kessel_->sensor(), 1) : skript_.text(sek)))
            zeile += temperaturzeile(uhr().jetzt(), text);
        if (zeile.empty()) return;
        if (eigeneInstallation()) {
            // Nobody but the program reads the scratch installation's file: the line goes
            // to its reader in memory, as long as that holds the file the sensor writes.
            if (zulieferpfadStand_ != lauf().einstellungen().aenderungen() || zulieferpfad_.empty()) {
                zulieferpfadStand_ = lauf().einstellungen().aenderungen();
                zulieferpfad_ = lauf().temperaturdatei();
            }
            if (lauf().temperatureingang().dateiende().zuliefern(zulieferpfad_, zeile)) return;
        }
        struct stat st {};
        const bool veraltet = temperaturFd_ < 0 || temperaturpfadStand_ != lauf().einstellungen().aenderungen() ||
                              ::fstat(temperaturFd_, &st) != 0 || st.st_nlink == 0;
        if (veraltet) temperaturdateiOeffnen();
        if (temperaturFd_ < 0) return;  // a sensor that cannot write leaves the program without a reading
        const ssize_t n = ::write(temperaturFd_, zeile.data(), zeile.size());
        (void)n;
    }

    // The run's own scratch installation in virtual time, without faults (which damage the
    // files on purpose) and without `--verzeichnis` (another program may read that one).
    bool eigeneInstallation() const { return !echt_ && !o_.verzeichnis && !o_.stoerungen; }

    // Only a regular file is written: a FIFO in its place must not hold the sensor (and the
    // run) until someone reads it, and a device takes nothing.
    void temperaturdateiOeffnen() {
        if (temperaturFd_ >= 0) ::close(temperaturFd_);
        temperaturpfadStand_ = lauf().einstellungen().aenderungen();
        temperaturFd_ =
            ::open(lauf().temperaturdatei().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        struct stat st {};
        if (temperaturFd_ >= 0 && (::fstat(temperaturFd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(temperaturFd_);
            temperaturFd_ = -1;
        }
    }

    void spur(int64_t sek) {
        if (fertig_) return;
        eingriffe_.eigenesEreignis();
        spurzeileAnhaengen(puffer_, sek, *s_, beobachtung_ ? &*beobachtung_ : nullptr);
        puffer_ += '\n';
        if (puffer_.size() > 1 << 16 || echt_) leeren();
        const bool aktionOffen = letzteAktion_ > static_cast<uint64_t>(sek) * Sekunde;
        // A question still waiting may start the process yet (the offer to go on with a brew),
        // and a tuning experiment still swinging is the program at work.
        if (!o_.dauer && ende_ < 0 && !aktionOffen && imDialog_ == 0 &&
            lauf().prozesszustand().zustand == Zustand::Beendet && !lauf().selbsteinstellung().laeuft())
            ende_ = sek + 1;
        if ((ende_ >= 0 && sek >= ende_) || sek >= Simoptionen::hoechstdauer) fertig_ = true;
        if (fertig_ && echt_) echt_->beenden(0);
    }

    // A dialog line made elsewhere (the print dialog).
    void zeileMelden(const std::string& zeile) {
        if (fertig_) return;
        puffer_ += zeile;
        puffer_ += '\n';
    }
    void dialogMelden(std::string_view art, const std::string& text, int antwort,
                      const std::array<std::string, 4>* knoepfe) {
        if (!fertig_ || schlussfrage_) {
            puffer_ += dialogzeile(sekundeJetzt(), art, eingriffe_.spurtext(text), antwort, knoepfe);
            puffer_ += '\n';
        }
    }

    // The brewer takes his time: the loop runs on from inside the dialog.
    void warten(int64_t sekunden) {
        if (echt_) {
            if (!fertig_) echt_->warten(static_cast<uint64_t>(sekunden) * Sekunde);
            return;
        }
        const uint64_t ziel = schleife_.jetzt() + static_cast<uint64_t>(sekunden) * Sekunde;
        ++imDialog_;
        while (!fertig_ && schleife_.jetzt() < ziel)
            schleife_.laufeBis(std::min(ziel, (schleife_.jetzt() / Sekunde + 1) * Sekunde));
        --imDialog_;
    }

    const Simoptionen& o_;
    Temperaturskript skript_;
    std::ostream& aus_;
    Echtzeit* echt_;  // the real loop, or none: virtual time
    SimSchleife schleife_;
    SimUhr uhr_;
    Skriptdialoge dialoge_;
    Skriptdateidialoge dateien_;
    Simdrucker drucker_{[this] { return sekundeJetzt(); }, [this](const std::string& z) { zeileMelden(z); }};
    std::optional<Kessel> kessel_;
    Simkanal relais_;
    std::unique_ptr<Sudlino> s_;
    Trockenlaufsicht& lauf() { return s_->trockenlauf(); }
    std::optional<Simfenster> haupt_;
    std::optional<Steuerbeobachtung> beobachtung_;
    std::string aufruffehler_;
    int imDialog_ = 0;  // dialogs open while the program runs on
    std::string puffer_;  // trace lines not yet handed to the stream
    int temperaturFd_ = -1;
    uint64_t temperaturpfadStand_ = 0;
    std::filesystem::path zulieferpfad_;  // the sensor's file, looked up once per change of the settings
    uint64_t zulieferpfadStand_ = 0;
    uint64_t letzteAktion_ = 0;
    int64_t ende_;
    bool fertig_ = false;
    bool schlussfrage_ = false;
    bool getoetet_ = false;  // --abbruch-bei: ended as by a kill
    int signalende_ = 0;
    bool leserWeg_ = false;
    uint64_t versatz_ = 0;  // on the wall clock: when the start-up had started the tick
    std::string abbruch_;  // the text of an exception that escaped a handler of the real loop
    Laufeingriffe& eingriffe_;
};

std::optional<Temperaturskript> leseSkript(const Simoptionen& o, std::string& fehler) {
    if (!o.temperaturdatei) return Temperaturskript(o.temperatur);
    const auto bytes = leseBytes(*o.temperaturdatei);
    if (!bytes) {
        fehler = "Temperatur-Datei nicht lesbar: " + *o.temperaturdatei;
        return std::nullopt;
    }
    auto texte = leseTemperaturtexte(zerlegeZeilen(*bytes), fehler);
    if (!texte) return std::nullopt;
    return Temperaturskript(std::move(*texte));
}

}  // namespace

Simulator::Simulator(fs::path daten, std::function<std::unique_ptr<Echtzeit>()> echtzeit)
    : daten_(std::move(daten)), echtzeit_(std::move(echtzeit)) {}

int Simulator::ausfuehren(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) const {
    std::string meldung;
    const auto melden = [&](int code) {
        fehler << "sudlino-sim: " << meldung << '\n';
        return code;
    };
    if (const auto ende = pruefeAufruf(simaufruf(), argumente, aus, fehler)) return *ende;
    auto o = leseSimoptionen(argumente, meldung);
    if (!o) return melden(Aufruffehler);
    if (o->hilfe) {
        aus << Simhilfe;
        return Erfolg;
    }
    if (o->regelguete) return regelguete(argumente, aus, fehler);
    // A fault brew draws the options of its run from its seed.
    std::optional<Stoerlauf> stoer;
    if (o->stoerungen) stoer.emplace(*o->stoerungen, *o);
    if (o->echtzeit && !echtzeit_) {
        meldung = "--echtzeit: dieser Aufruf hat keine echte Schleife";
        return melden(Aufruffehler);
    }
    auto skript = leseSkript(*o, meldung);
    if (!skript) return melden(Aufruffehler);
    std::vector<Einstellungswahl> einstellungen;
    for (const auto& e : o->einstellungen) {
        const auto w = pruefeEinstellung(e, meldung);
        if (!w) return melden(Aufruffehler);
        einstellungen.push_back(*w);
    }
    if (o->rezept) {
        Rastplan probe;
        if (RezeptLaden(*o->rezept, probe).RezeptKorrupt) {
            meldung = "Rezept nicht lesbar oder korrupt: " + *o->rezept;
            return melden(Aufruffehler);
        }
    }

    Scratchinstallation frisch;
    fs::path installation;
    if (o->verzeichnis) {
        const auto ort = genanntesVerzeichnis(*o->verzeichnis, daten_, &meldung);
        if (!ort) {
            meldung = "--verzeichnis: " + meldung;
            return melden(Aufruffehler);
        }
        if (ort->neuAngelegt) fehler << "sudlino-sim: " << neueInstallationText(*ort) << '\n';
        installation = ort->verzeichnis;
    } else {
        if (!frisch.anlegen(daten_, meldung)) return melden(Umgebungsfehler);
        installation = frisch.pfad();
    }
    if (stoer && !stoer->vorbereiten(installation, *o, meldung)) return melden(Umgebungsfehler);
    // A fault of the program ends the run, not the process, so the installation is removed.
    try {
        const std::unique_ptr<Echtzeit> echt = o->echtzeit ? echtzeit_() : nullptr;
        Laufeingriffe keine;
        Lauf lauf(*o, std::move(*skript), aus, echt.get(), stoer ? static_cast<Laufeingriffe&>(*stoer) : keine);
        const auto ende = lauf.durchfuehren(installation, einstellungen, o->verzeichnis.has_value());
        aus.flush();
        if (ende == Lauf::Laufende::Aufruffehler) {
            meldung = lauf.aufruffehler();
            return melden(Aufruffehler);
        }
        if (stoer && stoer->verletzung()) {
            meldung = *stoer->verletzung();
            return melden(Verletzung);
        }
        if (lauf.signalende() != 0) {
            fehler << "sudlino-sim: durch Signal " << lauf.signalende() - 128 << " beendet, alle Ausgänge aus\n";
            return lauf.signalende();
        }
        if (ende == Lauf::Laufende::StartAbgebrochen)
            fehler << "sudlino-sim: Programmstart abgebrochen: korrupte Einstellungen nicht wiederhergestellt\n";
        if (ende == Lauf::Laufende::BeendenAbgelehnt)
            fehler << "sudlino-sim: Programmende abgelehnt; der Lauf endet trotzdem\n";
        if (ende == Lauf::Laufende::LaeuftBereits) {
            meldung = LaeuftBereitsText;
            return melden(Umgebungsfehler);
        }
    } catch (const std::exception& x) {
        aus.flush();
        meldung = std::string("Lauf abgebrochen: ") + x.what();
        return melden(Umgebungsfehler);
    }
    return Erfolg;
}

namespace {

struct Messergebnis {
    std::vector<Rastguete> rasten;
    std::string fehler;
};

// One run on a fresh installation with the standard mash loaded: started and measured, or
// (`einstellen`) "Selbst einstellen" on it and the gains it found.
Messergebnis messlauf(const fs::path& daten, const Kesselparameter& kessel,
                      const std::vector<Simeinstellung>& einstellungen, Selbstlauf* einstellen = nullptr) {
    Messergebnis m;
    Scratchinstallation frisch;
    if (!frisch.anlegen(daten, m.fehler)) return m;
    const std::vector<std::string> aktionen = einstellen ? std::vector<std::string>{} : std::vector<std::string>{"--aktion", "1:start"};
    Simoptionen o = *leseSimoptionen(aktionen, m.fehler);
    o.kessel = kessel;
    std::vector<Einstellungswahl> wahl;
    for (const auto& e : einstellungen) {
        const auto w = pruefeEinstellung(e, m.fehler);
        if (!w) return m;
        wahl.push_back(*w);
    }
    const fs::path rezept = frisch.pfad() / "Rezepte" / "Standardmaische.rzt";
    std::error_code ec;
    fs::create_directories(rezept.parent_path(), ec);
    if (!RezeptSpeichern(rezept, standardmaische(), &m.fehler)) return m;
    o.rezept = rezept.string();
    Guetemessung messung;
    std::ostream leer(nullptr);  // the trace of a measuring run is not wanted
    Lauf lauf(o, Temperaturskript(), leer, nullptr, einstellen ? static_cast<Laufeingriffe&>(*einstellen) : messung);
    if (lauf.durchfuehren(frisch.pfad(), wahl, false) != Lauf::Laufende::Gelaufen) {
        m.fehler = lauf.aufruffehler().empty() ? "der Messlauf lief nicht" : lauf.aufruffehler();
        return m;
    }
    if (!einstellen) m.rasten = messung.auswerten(kessel);
    else if (!einstellen->ergebnis())
        m.fehler = "Selbst einstellen auf " + std::string(einstellen->kessel()) + ": " + einstellen->text();
    return m;
}

std::vector<Simeinstellung> zusammen(std::vector<Simeinstellung> a, const std::vector<Simeinstellung>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

int Simulator::regelguete(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& fehler) const {
    std::string meldung;
    const auto o = leseSimoptionen(argumente, meldung);
    const auto melden = [&](int code) {
        fehler << "sudlino-sim: " << meldung << '\n';
        return code;
    };
    const Kesselparameter kessel = *Kesselparameter::lesen("kessel=" + *o->regelguete);
    bool gefunden = false;
    for (const Messmodus& modus : messmodi()) {
        if (o->modus && *o->modus != modus.name) continue;
        gefunden = true;
        // The user's --setze after the mode's own settings, so they win; the PID's gains
        // are the ones its tuning finds on this kettle, unless the user names them too.
        auto werk = zusammen(modus.einstellungen, o->einstellungen);
        if (modus.selbstEinstellen) {
            Selbstlauf selbst(*o->regelguete);
            if (auto e = messlauf(daten_, kessel, werk, &selbst); !e.fehler.empty())
                return meldung = e.fehler, melden(Aufruffehler);
            werk = zusammen(zusammen(modus.einstellungen, selbst.einstellungen()), o->einstellungen);
        }
        auto m = messlauf(daten_, kessel, werk);
        if (!m.fehler.empty()) return meldung = m.fehler, melden(Aufruffehler);
        aus << guetezeile(*o->regelguete, modus.name, werk, m.rasten) << '\n';
        if (!o->suche || modus.suchraum.empty()) continue;
        // Every combination of the axes' values, the best by its figure.
        std::vector<size_t> stelle(modus.suchraum.size(), 0);
        std::vector<Simeinstellung> beste = werk;
        Messergebnis bestes = m;
        double bestzahl = guetezahl(m.rasten);
        for (bool weiter = true; weiter;) {
            std::vector<Simeinstellung> probe = modus.einstellungen;
            for (size_t a = 0; a < stelle.size(); ++a)
                for (const auto& zeile : modus.suchraum[a].zeilen) probe.push_back({zeile, modus.suchraum[a].werte[stelle[a]]});
            probe = zusammen(probe, o->einstellungen);
            auto r = messlauf(daten_, kessel, probe);
            if (!r.fehler.empty()) return meldung = r.fehler, melden(Aufruffehler);
            if (const double z = guetezahl(r.rasten); z < bestzahl) {
                bestzahl = z;
                beste = probe;
                bestes = std::move(r);
            }
            weiter = false;
            for (size_t a = 0; a < stelle.size() && !weiter; ++a) {
                weiter = ++stelle[a] < modus.suchraum[a].werte.size();
                if (!weiter) stelle[a] = 0;
            }
        }
        aus << guetezeile(*o->regelguete, std::string(modus.name) + ", beste", beste, bestes.rasten) << '\n';
    }
    aus.flush();
    if (!gefunden) {
        std::string namen;
        for (const auto& m : messmodi()) namen += (namen.empty() ? "" : ", ") + std::string(m.name);
        meldung = "--modus: unbekannter Heizmodus \"" + *o->modus + "\" (" + namen + ")";
        return melden(Aufruffehler);
    }
    return Erfolg;
}

fs::path datenverzeichnis(const fs::path& programmordner, const fs::path& ersatz) {
    std::error_code ec;
    return fs::is_directory(programmordner / "Graphics", ec) ? programmordner : ersatz;
}

}  // namespace sudlino
