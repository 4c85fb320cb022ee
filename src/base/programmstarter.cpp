/*
 * Turns a configured name into a file and starts it as a detached child process. starten()
 * resolves the name with datei(), prepares signals, descriptors and folder in Spawnvorbereitung
 * and calls posix_spawn. The process ids live in two sets: laufend_ holds children not yet reaped,
 * gruppen_ the groups kept for ending, which may outlive their first process. aufraeumen() runs
 * before each start, query or signal so that laufend_ is current. Trockenstarter only records the
 * starts.
 */
#include "base/programmstarter.h"
#include "base/systemfehler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace sudlino {

namespace {

bool istWindowspfad(std::string_view n) {
    return n.size() >= 3 && std::isalpha(static_cast<unsigned char>(n[0])) && n[1] == ':' &&
           (n[2] == '\\' || n[2] == '/');
}

// "C:\Sudlino\Batch\x.bat" → "Batch\x.bat": the drive and the folder the program lived in.
std::string_view unterInstallation(std::string_view n) {
    // Needs a name that passed istWindowspfad(), as three characters are cut off unchecked;
    // C:\x.bat has no folder and gives x.bat.
    n.remove_prefix(3);
    const size_t trenner = n.find_first_of("\\/");
    return trenner == std::string_view::npos ? n : n.substr(trenner + 1);
}

bool endetMitBat(const std::string& s) {
    if (s.size() < 4) return false;
    std::string e = s.substr(s.size() - 4);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    return e == ".bat";
}

// The attributes and file actions of one start, released however the start ends.
struct Spawnvorbereitung {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t aktionen;
    int fehler = 0;

    explicit Spawnvorbereitung(const std::filesystem::path& ordner) {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&aktionen);
        // A session of its own: the child leads a new process group, away from our
        // terminal, and inherits neither our blocked nor our ignored signals.
        sigset_t leer, alle;
        sigemptyset(&leer);
        sigfillset(&alle);
        // Without these flags posix_spawn would ignore the signal mask and the default set given
        // below.
        pruefe(posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
        pruefe(posix_spawnattr_setsigmask(&attr, &leer));
        pruefe(posix_spawnattr_setsigdefault(&attr, &alle));
        pruefe(posix_spawn_file_actions_addopen(&aktionen, 0, "/dev/null", O_RDONLY, 0));
        pruefe(posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0));
        // The actions run in the order added, so descriptor 1 is already /dev/null when 2 is
        // copied from it.
        pruefe(posix_spawn_file_actions_adddup2(&aktionen, 1, 2));
        // Serial ports, sockets and pipes of ours stay ours.
        pruefe(posix_spawn_file_actions_addclosefrom_np(&aktionen, 3));
        // The folder is entered only during the start, so a missing one shows up as the error of
        // posix_spawn, not in fehler.
        if (!ordner.empty()) pruefe(posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str()));
    }
    ~Spawnvorbereitung() {
        posix_spawn_file_actions_destroy(&aktionen);
        posix_spawnattr_destroy(&attr);
    }
    Spawnvorbereitung(const Spawnvorbereitung&) = delete;
    Spawnvorbereitung& operator=(const Spawnvorbereitung&) = delete;

    void pruefe(int r) {
        // Keeps the first error; later calls do not overwrite it.
        if (r != 0 && fehler == 0) fehler = r;
    }
};

}  // namespace

std::filesystem::path Programmstarter::datei(std::string_view name) const {
    const std::string relativ(istWindowspfad(name) ? unterInstallation(name) : name);
    const std::filesystem::path p = inst_.pfad(relativ);
    // An existing .bat wins; otherwise Batch/x.bat is tried as Batch/x.sh, and if that is missing
    // too the .bat path is returned.
    if (vorhanden(p) || !endetMitBat(relativ)) return p;
    const std::filesystem::path sh = inst_.pfad(relativ.substr(0, relativ.size() - 4) + ".sh");
    return vorhanden(sh) ? sh : p;
}

std::optional<pid_t> Programmstarter::starten(std::string_view name, const Startoptionen& optionen,
                                              std::string* fehler) {
    aufraeumen();
    const std::string pfad = datei(name).string();
    Spawnvorbereitung v(optionen.ordner);
    if (v.fehler != 0) {
        if (fehler) *fehler = systemfehlertext(v.fehler);
        return std::nullopt;
    }
    // The pointers borrow from pfad and optionen, which both outlive the call; the list must end
    // with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(pfad.c_str()));
    for (const auto& a : optionen.argumente) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int r = ::posix_spawn(&pid, pfad.c_str(), &v.aktionen, &v.attr, argv.data(), environ);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (r != 0) {
        if (fehler) *fehler = systemfehler(pfad, r);
        return std::nullopt;
    }
    // The new session makes the child a group leader, so pid is also the group id that beenden()
    // signals.
    laufend_.insert(pid);
    if (optionen.gruppeBehalten) gruppen_.insert(pid);
    return pid;
}

void Programmstarter::aufraeumen() {
    for (auto it = laufend_.begin(); it != laufend_.end();) {
        // With WNOHANG a child still running gives 0 at once, so the loop does not wait.
        const pid_t r = ::waitpid(*it, nullptr, WNOHANG);
        // ECHILD: someone else reaped it; it has ended all the same.
        if (r == *it || (r < 0 && errno == ECHILD)) it = laufend_.erase(it);
        else ++it;
    }
}

bool Programmstarter::laeuft(pid_t pid) {
    aufraeumen();
    return laufend_.contains(pid);
}

bool Programmstarter::beenden(pid_t pid, int signal) {
    aufraeumen();
    // Only ids held from our own starts get through, since the negative id below reaches a whole
    // group.
    if (!laufend_.contains(pid) && !gruppen_.contains(pid)) return false;
    // A stopped group would not act on the signal.
    const bool ok = ::kill(-pid, signal) == 0;
    // SIGKILL ends stopped processes too and needs no SIGCONT.
    if (signal != SIGKILL) ::kill(-pid, SIGCONT);
    // Once the first process is reaped, the kept group is dropped after this signal, and a later
    // call for the pid returns false.
    if (!laufend_.contains(pid)) gruppen_.erase(pid);
    return ok;
}

void Programmstarter::gruppenBeenden(int signal) {
    // A copy, because beenden() may erase from gruppen_ while the loop runs.
    const std::set<pid_t> alle = gruppen_;
    for (pid_t g : alle) beenden(g, signal);
    gruppen_.clear();
}

std::optional<pid_t> Trockenstarter::starten(std::string_view name, const Startoptionen& optionen, std::string*) {
    starts_.push_back({std::string(name), optionen});
    // The count serves as the id: the first start gives 1, the second 2.
    return static_cast<pid_t>(starts_.size());
}

}  // namespace sudlino
