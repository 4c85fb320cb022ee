/*
 * Opens a serial device raw and non-blocking and moves bytes through its descriptor. oeffnen()
 * stores the descriptor in fd_ only after every check and line setting has succeeded, so a value
 * of 0 or more means a configured port. When reading or writing meets a device error,
 * fehlerSchliessen() reports it and closes the port, and the caller has to open it again before
 * further use.
 */
#include "io/seriell/seriellerport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/systemfehler.h"
#include "base/zahltext.h"

namespace sudlino {

namespace {

speed_t geschwindigkeit(int baud) {
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        // B0 marks a rate that is not in the list. oeffnen() refuses it before touching the
        // device, because termios takes B0 as a request to hang up.
        default: return B0;
    }
}

std::string grund(int nr) { return systemfehlertext(nr); }

// Returns false in every case, so a failing caller can set the text and leave in one statement; a
// null `fehler` drops the text.
bool setzeFehler(std::string* fehler, std::string text) {
    if (fehler) *fehler = std::move(text);
    return false;
}

}  // namespace

std::string SeriellerPort::geraetepfad(std::string_view name) {
    if (name.starts_with("/")) return std::string(name);
    if (name.size() > 3 && (name.substr(0, 3) == "COM" || name.substr(0, 3) == "com")) {
        const auto n = alsGanzzahl(name.substr(3));
        // COM1 becomes /dev/ttyS0 and COM256 becomes /dev/ttyS255; COM0, COM257 or "COMx" fall
        // through to the empty path.
        if (n && *n >= 1 && *n <= 256) return "/dev/ttyS" + std::to_string(*n - 1);
    }
    return {};
}

std::vector<std::string> SeriellerPort::vorhandene() {
    namespace fs = std::filesystem;
    std::vector<std::string> liste;
    std::error_code ec;
    // With the error code overloads a missing directory ends the loop instead of throwing.
    for (auto it = fs::directory_iterator("/dev", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.starts_with("ttyUSB") || n.starts_with("ttyACM")) liste.push_back(it->path().string());
    }
    // These entries are links to the device nodes, so one adapter can be listed here and as ttyUSB
    // or ttyACM.
    for (auto it = fs::directory_iterator("/dev/serial/by-id", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        liste.push_back(it->path().string());
    std::sort(liste.begin(), liste.end());
    return liste;
}

bool SeriellerPort::oeffnen(std::string_view name, int baud, std::string* fehler) {
    // The old port is closed first, so a failed call leaves no port open.
    schliessen();
    konfigFehler_ = false;
    const std::string pfad = geraetepfad(name);
    if (pfad.empty()) return setzeFehler(fehler, "kein Port: " + std::string(name));
    const speed_t v = geschwindigkeit(baud);
    if (v == B0) return setzeFehler(fehler, "Baudrate nicht möglich: " + std::to_string(baud));
    // O_NONBLOCK also keeps open() from waiting for a carrier that never comes.
    const int fd = ::open(pfad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return setzeFehler(fehler, pfad + ": " + grund(errno));
    struct stat st {};
    // Checks the descriptor and not the path, so the answer is about what was really opened.
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        ::close(fd);
        return setzeFehler(fehler, pfad + ": kein serielles Gerät");
    }
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        // Saved before close(), which may overwrite errno.
        const int nr = errno;
        ::close(fd);
        // Also reached by a character device that is no terminal, such as /dev/null.
        konfigFehler_ = true;
        return setzeFehler(fehler, pfad + ": " + grund(nr));
    }
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem status lines, CREAD switches the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    // One stop bit, no parity, no RTS/CTS: with hardware flow control, output would wait for a CTS
    // line the other side may not drive.
    t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS8;
    // With both at 0 a read returns at once even when nothing waits, which lesen() relies on.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, v);
    ::cfsetospeed(&t, v);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        const int nr = errno;
        ::close(fd);
        konfigFehler_ = true;
        return setzeFehler(fehler, pfad + ": " + grund(nr));
    }
    fd_ = fd;
    // Set only on success and kept after closing.
    name_ = std::string(name);
    return true;
}

void SeriellerPort::schliessen() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void SeriellerPort::fehlerSchliessen(std::string* fehler, const std::string& was) {
    if (fehler) *fehler = name_ + ": " + was;
    schliessen();
}

bool SeriellerPort::schreiben(std::string_view bytes, int zeitMs, std::string* fehler) {
    if (fd_ < 0) return setzeFehler(fehler, "Port nicht offen");
    size_t geschrieben = 0;
    // write() may take only part of the bytes, so the loop goes on behind those already accepted.
    while (geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n > 0) {
            geschrieben += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            fehlerSchliessen(fehler, grund(errno));
            return false;
        }
        // Reached when the output buffer is full. Each wait gets the whole `zeitMs` again, so with
        // 100 ms two waits of 80 ms both pass.
        pollfd p{fd_, POLLOUT, 0};
        const int r = ::poll(&p, 1, zeitMs);
        if (r <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            fehlerSchliessen(fehler, r == 0 ? "Zeitüberschreitung beim Senden" : "Gerät getrennt");
            return false;
        }
    }
    return true;
}

bool SeriellerPort::lesen(std::string& ziel, size_t max, std::string* fehler) {
    if (fd_ < 0) return setzeFehler(fehler, "Port nicht offen");
    char puffer[4096];
    size_t gelesen = 0;
    while (gelesen < max) {
        // Never asks for more than is left of `max`: with 5000 the first read takes up to 4096
        // bytes, and after a full one the next up to 904. Bytes are appended, so what `ziel` held
        // before stays.
        const ssize_t n = ::read(fd_, puffer, std::min(sizeof puffer, max - gelesen));
        if (n > 0) {
            ziel.append(puffer, static_cast<size_t>(n));
            gelesen += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        // 0 bytes from a non-blocking tty with VMIN 0: nothing waits — unless the other
        // side hung up, which poll tells.
        if (n == 0) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
                fehlerSchliessen(fehler, "Gerät getrennt");
                return false;
            }
            return true;
        }
        // Bytes read before the error remain in `ziel` although the result is false.
        fehlerSchliessen(fehler, grund(errno));
        return false;
    }
    return true;
}

}  // namespace sudlino
