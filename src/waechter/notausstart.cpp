/*
 * Runs the switch-off in a child process: the plan goes into its standard input through one pipe,
 * and its answer comes back from standard output through another. The call blocks until the child
 * has closed its output and ended, then parses the answer into channels. Failures to set up the
 * pipes or to start the child are reported as a single channel that did not answer, so the caller
 * handles them like any other silent channel.
 */
#include "waechter/notausstart.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/textdatei.h"

extern char** environ;

namespace sudlino {

namespace {

// Continues after partial writes and interruptions and gives up on any other error. A child that
// has already gone shows up as such an error only while SIGPIPE is ignored, as waechterProgramm()
// arranges.
void allesSchreiben(int fd, std::string_view daten) {
    while (!daten.empty()) {
        const ssize_t n = ::write(fd, daten.data(), daten.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        daten.remove_prefix(static_cast<size_t>(n));
    }
}
}  // namespace

std::string notausZeile(const Notabschaltung::Kanal& k) { return k.name + ";" + kanalzustand(k); }

std::vector<Notabschaltung::Kanal> notausZeilenLesen(std::string_view ausgabe) {
    std::vector<Notabschaltung::Kanal> kanaele;
    for (const auto& zeile : zerlegeZeilen(ausgabe)) {
        const auto trenner = zeile.rfind(';');
        // Lines without a separator or with an empty name are skipped, so stray output does not
        // become a channel.
        if (trenner == std::string::npos || trenner == 0) continue;
        kanaele.push_back(kanalAusZustand(zeile.substr(0, trenner), std::string_view(zeile).substr(trenner + 1)));
    }
    return kanaele;
}

std::vector<Notabschaltung::Kanal> notausStarten(const std::filesystem::path& programm,
                                                const std::filesystem::path& installation, const std::string& plan,
                                                int parallelport) {
    const std::vector<Notabschaltung::Kanal> gescheitert = {{programm.filename().string(), false}};
    int ein[2], aus[2];
    if (::pipe2(ein, O_CLOEXEC) != 0) return gescheitert;
    if (::pipe2(aus, O_CLOEXEC) != 0) {
        ::close(ein[0]);
        ::close(ein[1]);
        return gescheitert;
    }
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // The pipe ends themselves are close-on-exec; only these copies survive in the child. It
    // therefore holds no writing end of its own input and sees the end of the plan once the parent
    // closes ein[1].
    posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
    posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
    const std::string name = programm.string(), verzeichnis = installation.string();
    const std::string portnummer = std::to_string(NotausParallelport);
    std::vector<char*> argv = {const_cast<char*>(name.c_str()), const_cast<char*>("--verzeichnis"),
                               const_cast<char*>(verzeichnis.c_str())};
    // Our descriptor is close-on-exec; dup2 onto another number gives the child its copy.
    int port = parallelport;
    // A descriptor that is already number 3 is first duplicated to 4 or above, so that the dup2
    // has a different source. If that fails, port is -1 and the child starts without the parallel
    // port.
    if (port == NotausParallelport) port = ::fcntl(parallelport, F_DUPFD_CLOEXEC, NotausParallelport + 1);
    if (port >= 0) {
        // Actions run in the order they were added. This one follows the pipe copies because a
        // pipe end may itself be number 3 and would be overwritten.
        posix_spawn_file_actions_adddup2(&aktionen, port, NotausParallelport);
        argv.push_back(const_cast<char*>("--parallelport"));
        argv.push_back(const_cast<char*>(portnummer.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int fehler = ::posix_spawn(&pid, name.c_str(), &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (port >= 0 && port != parallelport) ::close(port);
    ::close(ein[0]);
    ::close(aus[1]);
    if (fehler == 0) allesSchreiben(ein[1], plan);
    ::close(ein[1]);
    std::string antwort;
    char puffer[4096];
    // The read ends only when no writing end is left, which is why the parent has closed aus[1]
    // before. After a failed start it ends at once.
    for (;;) {
        const ssize_t n = ::read(aus[0], puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        antwort.append(puffer, static_cast<size_t>(n));
    }
    ::close(aus[0]);
    if (fehler != 0) return gescheitert;
    // Reaps the child so that no zombie remains; its exit status is not used, only its lines
    // count.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    auto kanaele = notausZeilenLesen(antwort);
    // Complete silence is a failure only if there was a plan to carry out.
    return kanaele.empty() && !plan.empty() && antwort.empty() ? gescheitert : kanaele;
}

}  // namespace sudlino
