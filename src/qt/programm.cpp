#include "qt/programm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QUrl>
#include <curl/curl.h>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <thread>
#include <utility>

#include "base/befehlszeile.h"
#include "persist/installationsort.h"
#include "qt/absicherung.h"
#include "qt/desktopmeldung.h"
#include "qt/fensterschliesser.h"
#include "qt/hauptfenster.h"
#include "qt/qtalarmton.h"
#include "qt/qtbrauerrufdialog.h"
#include "qt/qtdateidialoge.h"
#include "qt/qtdialoge.h"
#include "qt/qtschleife.h"
#include "qt/qtuebersetzung.h"
#include "qt/qtuhr.h"
#include "qt/signalwaechter.h"
#include "sim/spur.h"
#include "ui/sudlino.h"
#include "fern/fernzugriff.h"
#include "ui/einstellungsseiten.h"
#include "ui/programmablauf.h"
#include "waechter/waechteranbindung.h"

namespace sudlino {

namespace {

constexpr const char* Aufruf =
    "Aufruf: sudlino [--verzeichnis ORDNER] [--versionsserver URL]\n"
    "  --verzeichnis ORDNER     Installationsordner (Setup, Graphics, Rezepte ...); ein leerer\n"
    "                           oder neuer Ordner wird eine neue Installation\n"
    "  --versionsserver URL     Server der Versionsprüfung\n"
    "  --version                Version\n"
    "  --help                   diese Hilfe\n";

constexpr Optionsform Optionen[] = {{"--verzeichnis", true}, {"--versionsserver", true}};

std::optional<std::string> option(const std::vector<Argument>& argumente, std::string_view name) {
    std::optional<std::string> wert;
    for (const auto& a : argumente)
        if (a.name == name) wert = a.wert;  // the last one given counts
    return wert;
}

// `--verzeichnis DIR`, else the program's own folder when it holds the installation
// (so it is in the build tree), else the user's own copy of the installed data. Nothing
// when the folder named is refused: another kettle's folder is never taken instead.
std::optional<Installationsort> installationsort(const std::vector<Argument>& argumente) {
    std::optional<std::filesystem::path> genannt;
    if (const auto v = option(argumente, "--verzeichnis")) genannt = *v;
    const std::filesystem::path programm = programmordner();
    std::string fehler;
    auto ort = ermittleInstallationsort(genannt, programm, installierteDaten(programm), &fehler);
    if (!fehler.empty()) std::cerr << "sudlino: " << fehler << "\n";
    if (!ort && !genannt) ort = Installationsort{programm, false};
    return ort;
}

// The platform plugin ends the process itself when the display goes (the X server or
// the Wayland compositor died: exit(1) from inside Qt). On the loop's thread the outputs
// go off in order before that; from any other thread the guardian sees the death.
std::function<void()> beiExit;
std::thread::id hauptfaden;

extern "C" void programmExit() {
    if (beiExit && std::this_thread::get_id() == hauptfaden) std::exchange(beiExit, nullptr)();
}

}  // namespace

int sudlinoProgramm(int argc, char** argv, const std::function<void(Sudlino&, Hauptfenster&)>& nachDemStart) {
    const Programmaufruf aufruf{"sudlino", SUDLINO_VERSION, Aufruf, Optionen};
    std::vector<Argument> argumente;
    if (const auto ende = pruefeAufruf(aufruf, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                       &argumente))
        return *ende;
    // The window has fixed pixel places; the user's own scale factor applies to dialogs only.
    const auto ort = installationsort(argumente);
    if (!ort) return 1;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    Abgesichert<QApplication> app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("sudlino"));
    if (!deutscheQtTexte())
        std::cerr << "sudlino: Qts deutsche Übersetzung fehlt (Paket qt6-translations-l10n); Datei- und "
                     "Druckdialoge bleiben englisch\n";

    QtSchleife schleife;
    QtUhr uhr;
    QtDialoge dialoge;
    Sudlino logik(schleife, uhr, dialoge, ort->verzeichnis, Geraete::Echt);
    Fenstersicht& sicht = logik.fenster();
    if (ort->neuAngelegt) sicht.programmhaken().neueInstallation = neueInstallationText(*ort);
    // However the program ends, the outputs go off first.
    app.fatal = [&logik](const std::string& fehler) {
        std::cerr << "sudlino: " << fehler << " – alle Ausgänge werden ausgeschaltet, das Programm endet\n";
        try {
            logik.abschalten();
        } catch (const std::exception& x) {
            std::cerr << "sudlino: beim Ausschalten: " << x.what() << "\n";
        }
        QMessageBox::critical(nullptr, QStringLiteral("Sudlino"),
                              QStringLiteral("Schwerer Fehler: %1\n\nAlle Ausgänge wurden ausgeschaltet; das Programm endet.")
                                  .arg(QString::fromStdString(fehler)));
    };
    hauptfaden = std::this_thread::get_id();
    Hauptfenster* fensterZeiger = nullptr;
    beiExit = [&logik, &sicht, &schleife, &fensterZeiger] {
        std::cerr << "sudlino: die Anzeige ist weg – alle Ausgänge werden ausgeschaltet, das Programm endet\n";
        // No widget is touched any more: the toolkit is half gone.
        schleife.nachEreignis = nullptr;
        if (fensterZeiger) fensterZeiger->loslassen();
        sicht.setzeAlarmton([](bool) {});
        logik.abschalten();
    };
    // The TLS library cleans up at exit too, and the plugs' last orders still need it:
    // set up first, it is cleaned up after the outputs went off.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    static const bool angemeldet = std::atexit(programmExit) == 0;
    (void)angemeldet;
    struct Abmelden {
        ~Abmelden() { beiExit = nullptr; }
    } abmelden;
    int signalende = 0;
    Signalwaechter waechter([&logik, &signalende](int signal) {
        logik.abschalten();
        signalende = 128 + signal;
        QCoreApplication::exit(signalende);
    });
    if (const auto server = option(argumente, "--versionsserver")) sicht.programmhaken().versionsserver = *server;
    sicht.programmhaken().fensterSchliessen = schliesseFensterMitTitel;
    sicht.waechter().setzeProgramm(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "sudlino-waechter");
    sicht.programmhaken().seiteOeffnen = [](const std::string& url) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    };

    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("sudlino"),
        QIcon(QString::fromStdString(sicht.installation().pfad("Graphics\\sudlino.png").string()))));
    QtAlarmton alarmton(sicht.installation().pfad("Sound\\alarm.wav").string());
    sicht.setzeAlarmton([&alarmton](bool an) { alarmton.schalten(an); });

    // The window never grows beyond the desktop's free space (1.6 × 985 × 663 needs more
    // than a 1080-line screen with a panel).
    if (const QScreen* schirm = QGuiApplication::primaryScreen()) {
        const QRect frei = schirm->availableGeometry();
        sicht.einstellungsseiten().bildschirmSetzen(frei.width(), frei.height());
    }
    Hauptfenster fenster(logik);
    fenster.logseite();  // it draws the brew sheet at the end of every brew, seen or not
    fensterZeiger = &fenster;
    dialoge.setzeEltern(&fenster);
    QtDateidialoge dateidialoge(&fenster);
    sicht.setzeDateidialoge(dateidialoge);
    QtBrauerrufdialoge brauerrufdialoge(&fenster);
    sicht.setzeBrauerrufdialoge(brauerrufdialoge);
    schleife.nachEreignis = [&fenster] { fenster.abgleichen(); };

    try {
        logik.hochfahren();
    } catch (const std::exception& x) {
        app.fatal(x.what());
        return 1;
    }
    // A signal during a question of the start-up has ended the program already.
    if (logik.startAbgebrochen() || signalende != 0) {
        schleife.nachEreignis = nullptr;
        sicht.setzeAlarmton([](bool) {});
        if (signalende == 0 && logik.laeuftBereits()) return 1;
        return signalende;
    }
    // The phone page shows the dry run's state line, its seconds counted from here.
    const uint32_t gestartet = uhr.tick();
    sicht.fernzugriff().zustand = [&logik, &uhr, gestartet] {
        return spurzeile(static_cast<int64_t>((uhr.tick() - gestartet) / 1000), logik);
    };
    // The same events as the phone's pushes on the desktop; a refusal in the red label.
    Desktopmeldung desktop;
    desktop.ergebnis = [&sicht](const std::string& fehler) {
        if (fehler.empty()) sicht.warnungen().aufheben("Desktop");
        else sicht.warnungen().melden("Desktop", "Desktop-Benachrichtigung nicht angezeigt: " + fehler);
    };
    const auto desktopVerbindung =
        sicht.fernzugriff().push().gemeldet.verbinden([&desktop](const Pushnachricht& n) { desktop.zeigen(n); });
    sicht.fernzugriff().freigeben();
    fenster.abgleichen();
    fenster.show();
    if (nachDemStart) nachDemStart(logik, fenster);
    const int ergebnis = app.exec();
    sicht.fernzugriff().push().gemeldet.trennen(desktopVerbindung);
    schleife.nachEreignis = nullptr;
    sicht.setzeAlarmton([](bool) {});
    return ergebnis;
}

}  // namespace sudlino
