#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>

#include "base/programmstarter.h"
#include "gemeinsam/skripte.h"
#include "gemeinsam/tempordner.h"

using namespace sudlino;
using test::leseRoh;
using test::schreibeSkript;
using test::warteBis;
namespace fs = std::filesystem;

namespace {

struct Starter : ::testing::Test, test::Skriptinstallation {
    bool beendet(pid_t pid) {
        return warteBis([&] { return !starter.laeuft(pid); });
    }
    // A process group with no living member (a zombie waiting for its reaper does not count).
    static bool gruppeLeer(pid_t g) {
        return warteBis([g] { return lebendeMitglieder(g) == 0; });
    }
    static int lebendeMitglieder(pid_t g) {
        int n = 0;
        for (const auto& e : fs::directory_iterator("/proc")) {
            const std::string name = e.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            // pid (comm) state ppid pgrp …; comm may hold blanks, so read after the last ")".
            const std::string stat = leseRoh(e.path() / "stat");
            const size_t zu = stat.rfind(')');
            if (zu == std::string::npos) continue;
            std::istringstream rest(stat.substr(zu + 1));
            char zustand = 0;
            long ppid = 0, pgrp = 0;
            rest >> zustand >> ppid >> pgrp;
            if (pgrp == g && zustand != 'Z') ++n;
        }
        return n;
    }
};

}  // namespace

TEST_F(Starter, NamenWerdenZuDateienDerInstallation) {
    schreibeSkript(t / "Batch" / "Heizung-Ein.sh", "");
    schreibeSkript(t / "Batch" / "Pumpe-Ein.bat", "");
    schreibeSkript(t / "eigen.sh", "");
    const struct {
        std::string name;
        fs::path datei;
    } faelle[] = {
        {"C:\\Sudlino\\Batch\\Heizung-Ein.bat", t / "Batch" / "Heizung-Ein.sh"},  // factory path, .bat → .sh
        {"D:\\Brauen\\Batch\\heizung-ein.BAT", t / "Batch" / "Heizung-Ein.sh"},   // any drive and case
        {"Batch\\Heizung-Ein.bat", t / "Batch" / "Heizung-Ein.sh"},
        {"Batch\\Pumpe-Ein.bat", t / "Batch" / "Pumpe-Ein.bat"},                  // an existing .bat stays
        {"C:\\eigen.sh", t / "eigen.sh"},
        {(t / "eigen.sh").string(), t / "eigen.sh"},                             // a path as it is
        {"Batch\\Fehlt.bat", t / "Batch" / "Fehlt.bat"},                          // not there: as named
    };
    for (const auto& f : faelle) EXPECT_EQ(starter.datei(f.name), f.datei) << f.name;
}

TEST_F(Starter, ArgumenteOrdnerUndAusgabeOhneShell) {
    // Every argument arrives as one item, blanks and shell syntax untouched.
    schreibeSkript(t / "zeige.sh", "p=\"" + (t / "protokoll").string() +
                                       "\"\n"
                                       "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$p\"; done\n"
                                       "printf '\\n%s\\n' \"$(pwd)\" >> \"$p\"\n"
                                       "exec sleep 100");
    fs::create_directories(t / "arbeit");
    // A descriptor of ours without close-on-exec must not reach the child.
    const int eigenes = ::open("/dev/null", O_RDONLY);
    Startoptionen o;
    o.argumente = {"1 0", "$(touch x)", "a\"b", ""};
    o.ordner = t / "arbeit";
    std::string fehler;
    const auto pid = starter.starten("zeige.sh", o, &fehler);
    ::close(eigenes);
    ASSERT_TRUE(pid) << fehler;
    ASSERT_TRUE(warteBis([&] { return leseRoh(t / "protokoll").ends_with("\n"); }));
    EXPECT_EQ(leseRoh(t / "protokoll"), "[1 0][$(touch x)][a\"b][]\n" + (t / "arbeit").string() + "\n");
    EXPECT_FALSE(fs::exists(t / "arbeit" / "x"));
    // Input and output on /dev/null, and nothing else of ours.
    ASSERT_TRUE(warteBis([&] {
        std::error_code ec;
        return fs::read_symlink("/proc/" + std::to_string(*pid) + "/exe", ec).filename() == "sleep";
    }));
    // The tool may open a file of its own for a moment while it starts; one of ours stays.
    const std::map<std::string, std::string> nurNull{{"0", "/dev/null"}, {"1", "/dev/null"}, {"2", "/dev/null"}};
    std::map<std::string, std::string> fds;
    EXPECT_TRUE(warteBis([&] {
        fds.clear();
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(*pid) + "/fd", ec))
            fds[e.path().filename().string()] = fs::read_symlink(e.path(), ec).string();
        return fds == nurNull;
    }));
    EXPECT_EQ(fds, nurNull);
    starter.beenden(*pid);
    EXPECT_TRUE(beendet(*pid));
}

TEST_F(Starter, EigeneSitzungUndDieGanzeGruppeEndet) {
    // The script leaves a child of its own behind and waits.
    schreibeSkript(t / "lang.sh", "sleep 100 &\necho $! > \"" + (t / "kind").string() + "\"\nsleep 100");
    Startoptionen o;
    o.gruppeBehalten = true;
    const auto pid = starter.starten("lang.sh", o);
    ASSERT_TRUE(pid);
    ASSERT_TRUE(warteBis([&] { return leseRoh(t / "kind").find('\n') != std::string::npos; }));
    EXPECT_EQ(::getsid(*pid), *pid);
    EXPECT_EQ(::getpgid(*pid), *pid);
    EXPECT_TRUE(starter.laeuft(*pid));
    EXPECT_TRUE(starter.beenden(*pid));
    EXPECT_TRUE(beendet(*pid));
    EXPECT_TRUE(gruppeLeer(*pid));  // the background child went with it
}

TEST_F(Starter, BehalteneGruppeEndetAuchNachIhremErstenProzess) {
    // A sensor script that starts its tool in the background and ends at once.
    schreibeSkript(t / "daemon.sh", "sleep 100 &");
    Startoptionen o;
    o.gruppeBehalten = true;
    const auto pid = starter.starten("daemon.sh", o);
    ASSERT_TRUE(pid);
    ASSERT_TRUE(beendet(*pid));
    EXPECT_EQ(lebendeMitglieder(*pid), 1);  // the tool still runs
    starter.gruppenBeenden();
    EXPECT_TRUE(gruppeLeer(*pid));
    // A group not kept, or not ours, is not touched.
    EXPECT_FALSE(starter.beenden(*pid));
    EXPECT_FALSE(starter.beenden(::getpid()));
}

TEST_F(Starter, UnsereIgnoriertenSignaleErbtDasKindNicht) {
    struct sigaction alt {}, ign {};
    ign.sa_handler = SIG_IGN;
    ::sigaction(SIGTERM, &ign, &alt);
    schreibeSkript(t / "warte.sh", "exec sleep 100");
    const auto pid = starter.starten("warte.sh");
    ::sigaction(SIGTERM, &alt, nullptr);
    ASSERT_TRUE(pid);
    starter.beenden(*pid);
    EXPECT_TRUE(beendet(*pid));
}

TEST_F(Starter, GeendeteKinderWerdenAufgesammelt) {
    schreibeSkript(t / "kurz.sh", "exit 0");
    const auto pid = starter.starten("kurz.sh");
    ASSERT_TRUE(pid);
    ASSERT_TRUE(beendet(*pid));
    EXPECT_EQ(starter.laufende(), 0u);
    errno = 0;
    EXPECT_EQ(::waitpid(*pid, nullptr, WNOHANG), -1);  // no zombie left to reap
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(Starter, VielAusgabeErreichtUnsNichtUndHaeltNichtAuf) {
    // 64 MB on stdout and stderr: with a pipe nobody reads the child would block.
    schreibeSkript(t / "laut.sh", "head -c 67108864 /dev/zero\nhead -c 1048576 /dev/zero >&2\ntouch \"" +
                                      (t / "fertig").string() + "\"");
    const auto vorher = std::chrono::steady_clock::now();
    const auto pid = starter.starten("laut.sh");
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, std::chrono::milliseconds(100));
    ASSERT_TRUE(pid);
    EXPECT_TRUE(warteBis([&] { return fs::exists(t / "fertig"); }, 20000));
}

TEST_F(Starter, WasNichtStartenKannMeldetSeinenGrund) {
    schreibeSkript(t / "nichtausfuehrbar.sh", "exit 0");
    fs::permissions(t / "nichtausfuehrbar.sh", fs::perms(0644));
    schreibeSkript(t / "ok.sh", "exit 0");
    test::schreibeRoh(t / "ohneshebang", "echo x\n");
    fs::permissions(t / "ohneshebang", fs::perms(0755));
    fs::create_directories(t / "ordner");
    const struct {
        const char* name;
        fs::path ordner;
    } faelle[] = {
        {"fehlt.bat", {}},          {"nichtausfuehrbar.sh", {}}, {"ordner", {}},
        {"ohneshebang", {}},        {"ok.sh", t / "kein-ordner"},
    };
    for (const auto& f : faelle) {
        std::string fehler;
        Startoptionen o;
        o.ordner = f.ordner;
        EXPECT_FALSE(starter.starten(f.name, o, &fehler)) << f.name;
        EXPECT_FALSE(fehler.empty()) << f.name;
    }
    EXPECT_EQ(starter.laufende(), 0u);
}
