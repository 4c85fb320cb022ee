// The program on a real X display with a window manager: each small window is opened by
// its button, the main window is brought to the front as a click on it would, then the
// button is pressed again. After each of these steps one line on stdout says where the
// window manager stacks the small window and whether it has the focus:
//   Multistart hinten oben=1 aktiv=0
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "qt/hauptfenster.h"
#include "qt/programm.h"
#include "qt/qtfunktionsdialog.h"
#include "qt/qtmultistartfenster.h"
#include "qt/qtzeitstartfenster.h"
#include "ui/sudlino.h"

// After the program's headers: Xlib defines names such as Button1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

std::vector<Window> fensterliste(Display* d, const char* name) {
    Atom typ = 0;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char* daten = nullptr;
    std::vector<Window> liste;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 4096, False, XA_WINDOW, &typ,
                           &format, &anzahl, &rest, &daten) == Success && daten && format == 32) {
        const auto* w = reinterpret_cast<const unsigned long*>(daten);
        liste.assign(w, w + anzahl);
    }
    if (daten) XFree(daten);
    return liste;
}

int stelle(const std::vector<Window>& liste, Window w) {
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i] == w) return static_cast<int>(i);
    return -1;
}

struct Lage {
    bool oben = false, aktiv = false;
};

Lage lage(QWidget* klein, QWidget* haupt) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return {};
    const auto stapel = fensterliste(d, "_NET_CLIENT_LIST_STACKING");  // bottom to top
    const auto aktiv = fensterliste(d, "_NET_ACTIVE_WINDOW");
    XCloseDisplay(d);
    const auto k = static_cast<Window>(klein->winId());
    const int ks = stelle(stapel, k), hs = stelle(stapel, static_cast<Window>(haupt->winId()));
    return {ks >= 0 && hs >= 0 && ks > hs, !aktiv.empty() && aktiv.front() == k};
}

// The window manager restacks in its own time: up to five seconds for the state asked
// for, with the program answering it meanwhile; then the state as it is.
void melde(const char* name, const char* schritt, bool mitFokus, QWidget* klein, QWidget* haupt) {
    Lage l = lage(klein, haupt);
    for (int i = 0; i < 50 && !(l.oben && (l.aktiv || !mitFokus)); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        ::usleep(100000);
        l = lage(klein, haupt);
    }
    std::printf("%s %s oben=%d aktiv=%d\n", name, schritt, l.oben ? 1 : 0, l.aktiv ? 1 : 0);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    return sudlino::sudlinoProgramm(argc, argv, [](sudlino::Sudlino& logik, sudlino::Hauptfenster& fenster) {
        std::printf("gestartet\n");
        std::fflush(stdout);
        struct Fall {
            const char* name;
            sudlino::Steuer knopf;
            QWidget* fenster;
        };
        const std::vector<Fall> faelle = {
            {"Multistart", sudlino::Steuer::BitBtn17, fenster.multistartfenster()},
            {"Timer", sudlino::Steuer::BitBtn16, fenster.zeitstartfenster()},
            {"Funktionsdialog", sudlino::Steuer::BitBtn67, fenster.funktionsdialog()},
        };
        // One step every 700 ms: time for the window manager to restack and answer.
        auto schritte = std::make_shared<std::vector<std::function<void()>>>();
        for (const Fall& f : faelle) {
            schritte->push_back([&logik, f] { logik.klick(f.knopf); });
            schritte->push_back([&fenster] {
                fenster.raise();
                fenster.activateWindow();
            });
            schritte->push_back([f, &fenster] { melde(f.name, "hinten", false, f.fenster, &fenster); });
            schritte->push_back([&logik, f] { logik.klick(f.knopf); });
            schritte->push_back([f, &fenster] { melde(f.name, "wieder", true, f.fenster, &fenster); });
            schritte->push_back([f] { f.fenster->close(); });
        }
        // exit(), not quit(): quit() asks the main window to close, and it asks "Programm wirklich beenden?".
        schritte->push_back([] { QApplication::exit(0); });
        auto* takt = new QTimer(&fenster);
        auto naechster = std::make_shared<size_t>(0);
        QObject::connect(takt, &QTimer::timeout, [schritte, naechster] {
            if (*naechster < schritte->size()) (*schritte)[(*naechster)++]();
        });
        takt->start(700);
    });
}
