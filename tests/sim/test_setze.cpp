// `--setze` enters a settings line as the brewer enters it in its control: for every line
// and the extra lines, the program after `--setze LINE=VALUE` is the program after the same
// value was clicked, chosen or typed into its control by name (the window's route), or
// given in the function-name dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/simschleife.h"
#include "base/uhr.h"
#include "core/einstellungen.h"
#include "gemeinsam/listendialoge.h"
#include "gemeinsam/tempordner.h"
#include "gemeinsam/testzugang.h"
#include "persist/passwortschutz.h"
#include "sim/simfenster.h"
#include "ui/einstellungsfelder.h"

namespace {

using namespace sudlino;
namespace fs = std::filesystem;

std::string ersetzt(std::string t, std::string_view alt, std::string_view neu) {
    for (size_t p = t.find(alt); p != std::string::npos; p = t.find(alt, p + neu.size())) t.replace(p, alt.size(), neu);
    return t;
}

// One program on a fresh copy of the installed data, started up.
struct Programm {
    test::Tempordner ordner{"sudlino-setze"};
    SimSchleife schleife;
    SimUhr uhr{schleife};
    test::Listendialoge dialoge;
    std::unique_ptr<Sudlino> s;
    std::unique_ptr<Simfenster> haupt;

    // The factory settings are all it needs (without the sample log it starts faster).
    Programm() {
        fs::create_directories(ordner.pfad / "Setup");
        fs::create_directories(ordner.pfad / "Temperatur");
        fs::copy_file(fs::path(SUDLINO_DATEN) / "Setup" / "Standard_Setup.txt", ordner.pfad / "Setup" / "Setup.txt");
        s = std::make_unique<Sudlino>(schleife, uhr, dialoge, ordner.pfad);
        haupt = std::make_unique<Simfenster>(*s);
        s->hochfahren();
        dialoge.gezeigt.clear();
    }

    // What the brewer and the devices could tell apart: every value and working copy,
    // every control's state, every timer, every message.
    std::string stand() const {
        std::string t;
        const Einstellungen& e = s->trockenlauf().einstellungen();
        // A protected value is told by what it opens to: each protection has a nonce of its own.
        Passwortschutz schutz;
        for (int z = 1; z < Zeilenende; ++z) {
            const std::string& w = e.wert(z);
            t += std::to_string(z) + "=" +
                 (Passwortschutz::istGeschuetzt(w) ? "geschützt(" + schutz.entschluesseln(w).klartext + ")" : w) + "\n";
        }
        const Arbeitskopien& k = e.kopie();
        t += "Kopien " + std::to_string(k.lptAdresse) + " " + k.kartentyp + " " + std::to_string(k.deviceIndex) + " " +
             k.usbPort + " " + k.temperaturdatei + " " + k.relais4 + " " + std::to_string(k.raststartStandard) + " " +
             std::to_string(k.puls1Ein) + "/" + std::to_string(k.puls1Aus) + " " + std::to_string(test::teile(*s).treiber.selbstabschaltung());
        for (const int r : k.usbRelais) t += " " + std::to_string(r);
        for (const auto& b : k.batchDateien) t += " " + b;
        for (const double d : {k.taktungstemperatur, k.ueberschwingungsdaempfung, k.heizungshysterese, k.aufheizrate,
                               k.kuehlungshysterese, k.abkuehlrate})
            t += " " + std::to_string(d);
        t += "\n";
        s->trockenlauf().anzeige().fuerAlle([&](Steuer n, const Steuerzustand& z) {
            t += std::string(name(n)) + " " + (z.sichtbar ? "s" : "-") + (z.aktiv ? "a" : "-") + " " + z.text + " " +
                 z.bild + " " + std::to_string(z.wert) + " " + z.hinweis + "\n";
        });
        for (const Timer* timer : schleife.timer())
            t += timer->name() + " " + (timer->aktiv() ? "an " : "aus ") + std::to_string(timer->intervall()) + "\n";
        const auto& g = s->fenster().einstellungsseiten().fenstergroesse;
        t += "Fenster " + std::to_string(g.breite) + "x" + std::to_string(g.hoehe) + "\n";
        for (const auto& m : dialoge.texte()) t += "Dialog " + m + "\n";
        return ersetzt(t, ordner.pfad.string(), "INSTALLATION");
    }
};

struct Probe {
    int zeile;
    std::string dateiwert;  // as --setze takes it
};

// A value other than the line's current one, of the kind its control takes.
Probe probe(const Einstellungen& e, int zeile) {
    const Einstellungszeile& def = einstellungszeile(zeile);
    if (def.art == Einstellungsart::Flag || def.art == Einstellungsart::FlagFrueh) return {zeile, e.flag(zeile) ? "0" : "1"};
    if (def.art == Einstellungsart::Position) return {zeile, e.position(zeile) == 7 ? "3" : "7"};
    for (auto it = def.liste.rbegin(); it != def.liste.rend(); ++it)
        if (*it != e.wert(zeile)) return {zeile, def.kodiert ? ersetzt(*it, " ", "€€€") : *it};
    return {zeile, def.kodiert ? "Probe€€€7" : "7"};
}

// The same value through the control by name, as the window passes it on.
void bedienen(Programm& p, const Probe& pr) {
    const std::string wert = ersetzt(pr.dateiwert, "€€€", " ");
    const Einstellungsfeld* f = nullptr;
    for (const auto& e : einstellungsfelder())
        if (e.zeile == pr.zeile) f = &e;
    if (!f) {
        // The function names: the dialog of BitBtn67.
        auto& seiten = test::teile(*p.s).seiten;
        std::array<std::string, 10> namen;
        for (size_t k = 0; k < namen.size(); ++k) namen[k] = p.s->trockenlauf().einstellungen().wert(EZ::Funktionsbeschreibungen[k]);
        namen[static_cast<size_t>(pr.zeile - EZ::Funktionsbeschreibung1)] = wert;
        seiten.FunktionsdialogZeigen();
        seiten.FunktionsdialogOk(namen);
        return;
    }
    const std::string_view n = name(f->name);
    std::optional<std::string> fehler;
    switch (f->art) {
        case Feldart::Kaestchen:
            if (p.s->trockenlauf().einstellungen().wert(pr.zeile) != wert) fehler = p.haupt->ausfuehren(Handlung::Klick, n, "");
            break;
        case Feldart::Auswahl: {
            // The entry the list shows for that value.
            Einstellungen e;
            e.anwenden(pr.zeile, pr.dateiwert);
            const int i = angezeigterIndex(e, *f);
            ASSERT_GE(i, 0) << pr.zeile;
            fehler = p.haupt->ausfuehren(Handlung::Wahl, n, angezeigteEintraege(*f)[static_cast<size_t>(i)]);
            break;
        }
        case Feldart::Schieber: fehler = p.haupt->ausfuehren(Handlung::Wert, n, wert); break;
        default: fehler = p.haupt->ausfuehren(Handlung::Text, n, wert); break;
    }
    EXPECT_FALSE(fehler) << pr.zeile << ": " << *fehler;
}

// What makes a line's control reachable: its page or group shown by another line.
std::vector<Probe> vorbedingungen(int zeile) {
    if (zeile == EZ::USBPort) return {{EZ::Kartentyp, "KMTronic"}};
    if (zeile == EZ::ArduinoUSBPort) return {{EZ::Arduino, "1"}, {EZ::ArduinoPortTyp, "USB"}};
    if (zeile >= EZ::ArduinoSensorTyp && zeile <= EZ::ArduinoUDPIn) return {{EZ::Arduino, "1"}};
    if (zeile >= EZ::DigitempPort && zeile <= EZ::AlteDigitemp) return {{EZ::Temperaturmessung, "DIGITEMP"}};
    return {};
}

TEST(Setze, JedeZeileWieIhrSteuerelement) {
    int geprueft = 0;
    for (int zeile = 2; zeile < Zeilenende; ++zeile) {
        Programm vorher, gesetzt, bedient;
        for (const Probe& v : vorbedingungen(zeile))
            for (Programm* p : {&vorher, &gesetzt, &bedient}) ASSERT_TRUE(p->s->einstellungEingeben(v.zeile, v.dateiwert));
        const Probe pr = probe(vorher.s->trockenlauf().einstellungen(), zeile);
        ASSERT_TRUE(gesetzt.s->einstellungEingeben(pr.zeile, pr.dateiwert)) << pr.zeile << "=" << pr.dateiwert;
        bedienen(bedient, pr);
        ASSERT_NE(bedient.stand(), vorher.stand()) << "Zeile " << zeile << ": die Probe ändert nichts";
        EXPECT_EQ(gesetzt.stand(), bedient.stand()) << "Zeile " << zeile << "=" << pr.dateiwert;
        ++geprueft;
    }
    EXPECT_EQ(geprueft, Zeilenende - 2);
}

// A value the file could not hold is refused and changes nothing.
TEST(Setze, UngueltigerWertAendertNichts) {
    Programm p;
    const std::string vorher = p.stand();
    EXPECT_FALSE(p.s->einstellungEingeben(EZ::LPTPort, "abc"));
    EXPECT_FALSE(p.s->einstellungEingeben(EZ::USBHeizung, ""));
    EXPECT_EQ(p.stand(), vorher);
}

}  // namespace
