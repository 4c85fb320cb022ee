// The small windows on a real X server under a window manager (Xvfb and openbox): they
// stay above the main window when it comes to the front, and their button pressed again
// brings them back with the focus.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>

#include "gemeinsam/schaltinstallation.h"
#include "gemeinsam/xserver.h"

// After the program's headers: Xlib defines names such as Button1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace sudlino;
using test::Schaltinstallation;

namespace {

// A window manager on the display, until the object goes.
class Fenstermanager {
public:
    Fenstermanager(const std::string& programm, const std::string& anzeige) {
        std::vector<std::string> teile = {"DISPLAY=" + anzeige, "HOME=/tmp"};
        std::vector<char*> envp;
        for (auto& t : teile) envp.push_back(t.data());
        envp.push_back(nullptr);
        std::string name = programm;
        char* argv[] = {name.data(), nullptr};
        posix_spawn_file_actions_t still;
        posix_spawn_file_actions_init(&still);
        posix_spawn_file_actions_addopen(&still, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&still, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, programm.c_str(), &still, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&still);
    }
    ~Fenstermanager() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    Fenstermanager(const Fenstermanager&) = delete;
    Fenstermanager& operator=(const Fenstermanager&) = delete;

private:
    pid_t pid_ = -1;
};

// An EWMH window manager announces itself on the root window.
bool verwaltet(const std::string& anzeige) {
    Display* d = XOpenDisplay(anzeige.c_str());
    if (!d) return false;
    Atom typ = 0;
    int format = 0;
    unsigned long n = 0, rest = 0;
    unsigned char* daten = nullptr;
    const bool da = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0,
                                       1, False, XA_WINDOW, &typ, &format, &n, &rest, &daten) == Success &&
                    n == 1;
    if (daten) XFree(daten);
    XCloseDisplay(d);
    return da;
}

}  // namespace

TEST_F(Schaltinstallation, KleineFensterBleibenUeberDemHauptfensterUndKommenWiederNachVorn) {
    const auto xvfb = test::programmImPfad("Xvfb");
    const auto openbox = test::programmImPfad("openbox");
    if (!xvfb || !openbox) GTEST_SKIP() << "Xvfb oder openbox fehlt (scripts/abhaengigkeiten.sh)";
    test::Xserver server(*xvfb, "1600x1200x24");
    ASSERT_FALSE(server.anzeige().empty()) << "Xvfb startet nicht";
    Fenstermanager wm(*openbox, server.anzeige());
    ASSERT_TRUE(test::warteBis([&] { return verwaltet(server.anzeige()); }, 20000)) << "openbox startet nicht";

    const pid_t p = starte(SUDLINO_STAPELKIND, {"--verzeichnis", t.pfad.string()},
                           {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.anzeige()}, t / "stapel.txt");
    ASSERT_GT(p, 0);
    EXPECT_EQ(endeAbwarten(p, 90000), 0) << fehlerausgabe();
    const std::string bericht = test::leseRoh(t / "stapel.txt");
    for (const char* fenster : {"Multistart", "Timer", "Funktionsdialog"}) {
        SCOPED_TRACE(fenster);
        // Above the main window that was just brought to the front …
        EXPECT_NE(bericht.find(std::string(fenster) + " hinten oben=1"), std::string::npos) << bericht;
        // … and in front with the keyboard after its button again.
        EXPECT_NE(bericht.find(std::string(fenster) + " wieder oben=1 aktiv=1"), std::string::npos) << bericht;
    }
}
