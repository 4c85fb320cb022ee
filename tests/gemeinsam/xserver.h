/*
 * Looks up programs in PATH and runs an X server as a child process that picks its own display
 * number. The constructor blocks until that number has come back through a pipe, so anzeige() is
 * final once it returns, and empty if the start failed. The child is ended and reaped by beenden()
 * or at the latest by the destructor.
 */
#pragma once
// A private X server for the tests where a real display matters: Xvfb on a free display
// number, which it reports through -displayfd; and programs found in PATH.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace sudlino::test {

inline std::optional<std::string> programmImPfad(const std::string& name) {
    const char* pfad = std::getenv("PATH");
    std::string rest = pfad ? pfad : "/usr/bin:/bin";
    // For "/a:/b" anfang goes 0, 3, 6 and stops past the size of 5; empty entries are skipped.
    for (std::size_t anfang = 0; anfang <= rest.size();) {
        const auto ende = std::min(rest.find(':', anfang), rest.size());
        const std::string kandidat = rest.substr(anfang, ende - anfang) + "/" + name;
        if (ende > anfang && ::access(kandidat.c_str(), X_OK) == 0) return kandidat;
        anfang = ende + 1;
    }
    return std::nullopt;
}

class Xserver {
public:
    explicit Xserver(const std::string& programm, const std::string& groesse = "320x240x24") {
        int rohr[2];
        if (::pipe(rohr) != 0) return;
        ::fcntl(rohr[0], F_SETFD, FD_CLOEXEC);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int still = ::open("/dev/null", O_WRONLY);
            ::dup2(still, 1);
            ::dup2(still, 2);
            // The write end has no close-on-exec flag, so its number stays valid in the server.
            const std::string fd = std::to_string(rohr[1]);
            ::execl(programm.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                    groesse.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(rohr[1]);
        std::string nummer;
        pollfd p{rohr[0], POLLIN, 0};
        // The number may arrive in pieces; the newline ends it. The 10 seconds apply to each wait.
        while (pid_ > 0 && nummer.find('\n') == std::string::npos && ::poll(&p, 1, 10000) == 1) {
            char puffer[16];
            const auto n = ::read(rohr[0], puffer, sizeof puffer);
            // Zero means the child exited without reporting, since the parent closed its own write
            // end.
            if (n <= 0) break;
            nummer.append(puffer, static_cast<std::size_t>(n));
        }
        ::close(rohr[0]);
        if (nummer.find('\n') != std::string::npos) anzeige_ = ":" + nummer.substr(0, nummer.find('\n'));
    }
    ~Xserver() { beenden(SIGTERM); }
    // The server goes, as a crashed or killed one would.
    void beenden(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        ::waitpid(pid_, nullptr, 0);
        // Makes a second call harmless: the destructor follows an explicit beenden(), and kill(-1)
        // would signal every process it may.
        pid_ = -1;
    }
    Xserver(const Xserver&) = delete;
    Xserver& operator=(const Xserver&) = delete;
    const std::string& anzeige() const { return anzeige_; }

private:
    pid_t pid_ = -1;
    std::string anzeige_;
};

}  // namespace sudlino::test
