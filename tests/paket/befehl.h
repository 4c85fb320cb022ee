#pragma once
// Programs run as a user runs them: a command with its arguments and a few environment
// variables of its own, its output and exit code; or one left running and then ended.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace sudlino::test {

struct Ergebnis {
    int code = -1;  // exit code; 128 + n after signal n
    std::string aus, fehler;
};

namespace befehl {
inline std::vector<std::string> umgebung(const std::map<std::string, std::string>& neu) {
    std::vector<std::string> alle;
    for (char** e = environ; *e; ++e) {
        const std::string z = *e;
        if (!neu.count(z.substr(0, z.find('=')))) alle.push_back(z);
    }
    for (const auto& [k, v] : neu) alle.push_back(k + "=" + v);
    return alle;
}

inline std::vector<char*> zeiger(std::vector<std::string>& texte) {
    std::vector<char*> z;
    for (auto& t : texte) z.push_back(t.data());
    z.push_back(nullptr);
    return z;
}

inline int code(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Starts the program with stdout and stderr into the given descriptors.
inline pid_t starte(std::vector<std::string> argumente, const std::map<std::string, std::string>& neu, int aus,
                    int fehler) {
    auto env = umgebung(neu);
    auto argv = zeiger(argumente);
    auto envp = zeiger(env);
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::dup2(aus, 1);
        ::dup2(fehler, 2);
        const int leer = ::open("/dev/null", O_RDONLY);
        ::dup2(leer, 0);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return kind;
}
}  // namespace befehl

// Runs the program to its end; `argumente[0]` is its path.
inline Ergebnis fuehreAus(const std::vector<std::string>& argumente, const std::map<std::string, std::string>& neu = {}) {
    int a[2], f[2];
    Ergebnis e;
    if (::pipe2(a, O_CLOEXEC) != 0) return e;
    if (::pipe2(f, O_CLOEXEC) != 0) return e;
    const pid_t kind = befehl::starte(argumente, neu, a[1], f[1]);
    ::close(a[1]);
    ::close(f[1]);
    pollfd fds[2] = {{a[0], POLLIN, 0}, {f[0], POLLIN, 0}};
    std::string* ziel[2] = {&e.aus, &e.fehler};
    for (int offen = 2; offen > 0;) {
        if (::poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char puffer[65536];
            const ssize_t n = ::read(fds[i].fd, puffer, sizeof puffer);
            if (n > 0) {
                ziel[i]->append(puffer, static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --offen;
            }
        }
    }
    int status = 0;
    if (kind > 0 && ::waitpid(kind, &status, 0) == kind) e.code = befehl::code(status);
    return e;
}

// A program left running, its output in a file, until `beenden` sends SIGTERM.
class Laufend {
public:
    Laufend(const std::vector<std::string>& argumente, const std::map<std::string, std::string>& neu,
            std::filesystem::path ausgabe)
        : ausgabe_(std::move(ausgabe)) {
        const int fd = ::open(ausgabe_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        kind_ = befehl::starte(argumente, neu, fd, fd);
        ::close(fd);
    }
    ~Laufend() { beenden(); }
    Laufend(const Laufend&) = delete;
    Laufend& operator=(const Laufend&) = delete;

    const std::filesystem::path& ausgabe() const { return ausgabe_; }
    int beenden() {
        if (kind_ <= 0) return code_;
        ::kill(kind_, SIGTERM);
        int status = 0;
        if (::waitpid(kind_, &status, 0) == kind_) code_ = befehl::code(status);
        kind_ = -1;
        return code_;
    }

private:
    std::filesystem::path ausgabe_;
    pid_t kind_ = -1;
    int code_ = -1;
};

}  // namespace sudlino::test
