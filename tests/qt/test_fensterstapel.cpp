// The small windows on a real X server under a window manager (Xvfb and openbox): they
// stay above the main window when it comes to the front, and their button pressed again
// brings them back with the focus.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <memory>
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
    // Its home (configuration, cache, log) in `heim`: parallel tests do not share one.
    Fenstermanager(const std::string& programm, const std::string& anzeige, const std::filesystem::path& heim) {
        std::vector<std::string> teile = {"DISPLAY=" + anzeige, "HOME=" + heim.string(),
                                          "XDG_CONFIG_HOME=" + (heim / "konfig").string(),
                                          "XDG_CACHE_HOME=" + (heim / "cache").string(),
                                          "XDG_DATA_HOME=" + (heim / "daten").string()};
        std::vector<char*> envp;
        for (auto& t : teile) envp.push_back(t.data());
        envp.push_back(nullptr);
        std::string name = programm;
        char* argv[] = {name.data(), nullptr};
        posix_spawn_file_actions_t still;
        posix_spawn_file_actions_init(&still);
        posix_spawn_file_actions_addopen(&still, 1, "/dev/null", O_WRONLY, 0);
        const std::string protokoll = (heim / "fenstermanager.txt").string();
        posix_spawn_file_actions_addopen(&still, 2, protokoll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (::posix_spawn(&pid_, programm.c_str(), &still, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&still);
    }
    ~Fenstermanager() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // "läuft", or how it ended.
    std::string stand() {
        int status = 0;
        if (pid_ <= 0) return "nicht gestartet";
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return "läuft";
        pid_ = -1;
        return WIFEXITED(status) ? "Ende " + std::to_string(WEXITSTATUS(status)) : "Signal " + std::to_string(WTERMSIG(status));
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
    // Started beside other tests' X servers, openbox now and then ends at once without a
    // word (exit 1), even again on the same display; a fresh server takes.
    std::unique_ptr<test::Xserver> server;
    std::unique_ptr<Fenstermanager> wm;
    std::string stand, anzeige;
    for (int versuch = 0; versuch < 4 && (anzeige.empty() || !verwaltet(anzeige)); ++versuch) {
        wm.reset();
        server = std::make_unique<test::Xserver>(*xvfb, "1600x1200x24");
        anzeige = server->anzeige();
        if (anzeige.empty()) continue;
        for (int start = 0; start < 2 && !verwaltet(anzeige); ++start) {
            wm = std::make_unique<Fenstermanager>(*openbox, anzeige, t.pfad);
            test::warteBis([&] { return verwaltet(anzeige) || (stand = wm->stand()) != "läuft"; }, 20000);
        }
    }
    ASSERT_FALSE(anzeige.empty()) << "Xvfb startet nicht";
    ASSERT_TRUE(verwaltet(anzeige)) << "openbox (" << stand << ") übernimmt " << anzeige
                                    << " nicht: " << test::leseRoh(t / "fenstermanager.txt");

    const pid_t p = starte(SUDLINO_STAPELKIND, {"--verzeichnis", t.pfad.string()},
                           {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + anzeige}, t / "stapel.txt");
    ASSERT_GT(p, 0);
    EXPECT_EQ(endeAbwarten(p, 90000), 0) << fehlerausgabe() << test::leseRoh(t / "stapel.txt");
    const std::string bericht = test::leseRoh(t / "stapel.txt");
    for (const char* fenster : {"Multistart", "Timer", "Funktionsdialog"}) {
        SCOPED_TRACE(fenster);
        // Above the main window that was just brought to the front …
        EXPECT_NE(bericht.find(std::string(fenster) + " hinten oben=1"), std::string::npos) << bericht;
        // … and in front with the keyboard after its button again.
        EXPECT_NE(bericht.find(std::string(fenster) + " wieder oben=1 aktiv=1"), std::string::npos) << bericht;
    }
}
