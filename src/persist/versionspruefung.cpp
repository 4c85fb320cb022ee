/*
 * Fetches one page from the web server and turns it into a verdict on whether the running version
 * is current. httpHolen returns a plain answer record, bewerteVersionsseite judges it without
 * touching network or window, and pruefe joins the two and shows the outcome through the callbacks
 * and the message object. Failures travel as values: a failed transfer leaves `verbunden` false,
 * which the judgement turns into NichtErreichbar.
 */
#include "persist/versionspruefung.h"

#include <curl/curl.h>

#include <mutex>

#include "base/textdatei.h"

namespace sudlino {

namespace {
// libcurl hands over the body in pieces, so each is appended. Returning a count other than the
// bytes received would make it abort the transfer.
size_t sammle(char* daten, size_t groesse, size_t anzahl, void* ziel) {
    static_cast<std::string*>(ziel)->append(daten, groesse * anzahl);
    return groesse * anzahl;
}

std::string ohneSchraegstrich(std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

std::string memotext(const std::vector<std::string>& zeilen, std::string_view ergebnis) {
    std::string t;
    for (const auto& z : zeilen) t += z + "\n";
    return t + std::string(ergebnis);
}
}  // namespace

HttpAntwort httpHolen(const std::string& url, HttpZeitlimit limit) {
    // libcurl's global set-up belongs before the first handle; call_once keeps it to one run even
    // if two threads fetch at the same time.
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpAntwort a;
    CURL* c = curl_easy_init();
    if (!c) return a;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limit.verbindung.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.gesamt.count()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Sudlino/1.64");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, sammle);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &a.inhalt);
    // An HTTP error such as 404 still gives CURLE_OK here, so a caller must look at `status` as
    // well as `verbunden`.
    if (curl_easy_perform(c) == CURLE_OK) {
        a.verbunden = true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
    } else {
        a.inhalt.clear();  // a cut-off body is no page
    }
    curl_easy_cleanup(c);
    return a;
}

std::string hostname(std::string_view server) {
    if (const auto p = server.find("://"); p != std::string_view::npos) server.remove_prefix(p + 3);
    // The path is cut off before the search for '@', so an '@' in the path is not taken for the
    // end of the user data.
    server = server.substr(0, server.find_first_of("/?#"));
    if (const auto at = server.rfind('@'); at != std::string_view::npos) server.remove_prefix(at + 1);
    // "[::1]:8080" gives "::1"; the cut at the first colon below would leave just "[".
    if (server.starts_with('[')) return std::string(server.substr(1, server.find(']') - 1));
    return std::string(server.substr(0, server.find(':')));
}

Versionsbefund bewerteVersionsseite(const HttpAntwort& antwort) {
    Versionsbefund b;
    if (!antwort.verbunden || antwort.status >= 400) return b;
    b.zeilen = zerlegeZeilen(antwort.inhalt);
    for (size_t i = 0; i < 4 && i < b.zeilen.size(); ++i) {
        if (b.zeilen[i] == Versionslabel) {
            b.stand = Versionsstand::Aktuell;
            return b;
        }
    }
    // Without a match, three lines or fewer count as NichtErreichbar, four or more as the page of
    // another version.
    b.stand = b.zeilen.size() >= 4 ? Versionsstand::NichtAktuell : Versionsstand::NichtErreichbar;
    return b;
}

Versionspruefung::Versionspruefung(Meldungen& meldungen, std::function<void(const std::string&)> memo2,
                                   std::function<void(const std::string&)> oeffne, HttpAbruf abruf)
    : meldungen_(meldungen), memo2_(std::move(memo2)), oeffne_(std::move(oeffne)), abruf_(std::move(abruf)) {
    if (!abruf_) abruf_ = [](const std::string& url) { return httpHolen(url); };
}

Versionsstand Versionspruefung::pruefe(bool an) {
    if (!an) {
        memo2_("Versionsprüfung aus");
        return Versionsstand::Aus;
    }
    // `server` may end in slashes; without them the paths appended below get exactly one.
    const std::string basis = ohneSchraegstrich(server);
    const Versionsbefund b = bewerteVersionsseite(abruf_(basis + "/Help/version.html"));
    switch (b.stand) {
        case Versionsstand::Aktuell: memo2_(memotext(b.zeilen, "Version aktuell")); break;
        case Versionsstand::NichtAktuell:
            memo2_(memotext(b.zeilen, "Version nicht aktuell"));
            if (meldungen_.rueckfrage("Neue Version verfügbar! Zur Downloadseite wechseln?", Dialogart::Information,
                                      {"Ja", "Nein"}) == Ergebnis::Ok &&
                oeffne_)
                oeffne_(basis + "/Download.html");
            break;
        // A page that is too short also lands here, so `zeilen` may hold text, which is shown
        // before the message.
        default:
            std::string seite;
            for (const auto& z : b.zeilen) seite += (seite.empty() ? "" : "\n") + z;
            memo2_(seite);
            meldungen_.rueckfrage(hostname(server) + " nicht erreichbar!", Dialogart::Information, {"Ok"});
            break;
    }
    return b.stand;
}

}  // namespace sudlino
