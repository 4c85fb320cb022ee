#pragma once
// The check against the maker's web server at start-up: one GET of
// <server>/Help/version.html; any of its first four lines equal to the version label
// means current. The fetch has a time-out so that the start-up never hangs.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/meldungen.h"

namespace sudlino {

inline constexpr std::string_view Versionslabel = "V 1.64";
inline constexpr std::string_view StandardVersionsserver = "http://www.sudlino.de";

struct HttpAntwort {
    bool verbunden = false;  // an answer with a status came back
    long status = 0;
    std::string inhalt;
};

struct HttpZeitlimit {
    std::chrono::milliseconds verbindung{3000};
    std::chrono::milliseconds gesamt{5000};
};

// One GET with libcurl, redirects followed.
HttpAntwort httpHolen(const std::string& url, HttpZeitlimit limit = {});

using HttpAbruf = std::function<HttpAntwort(const std::string& url)>;

enum class Versionsstand { Aktuell, NichtAktuell, NichtErreichbar, Aus };

struct Versionsbefund {
    Versionsstand stand = Versionsstand::NichtErreichbar;
    std::vector<std::string> zeilen;  // the page's lines as received
};

// Judges an answer: error status or no connection, then the line comparison.
Versionsbefund bewerteVersionsseite(const HttpAntwort& antwort);
// "http://www.sudlino.de:8080/x" → "www.sudlino.de".
std::string hostname(std::string_view server);

class Versionspruefung {
public:
    // `memo2` receives the text of the result field; `oeffne` opens a page in the browser.
    Versionspruefung(Meldungen& meldungen, std::function<void(const std::string&)> memo2,
                     std::function<void(const std::string& url)> oeffne, HttpAbruf abruf = {});

    // Runs the check when `an` (settings line 113) is set, else only shows that it is off.
    Versionsstand pruefe(bool an);

    std::string server = std::string(StandardVersionsserver);

private:
    Meldungen& meldungen_;
    std::function<void(const std::string&)> memo2_;
    std::function<void(const std::string&)> oeffne_;
    HttpAbruf abruf_;
};

}  // namespace sudlino
