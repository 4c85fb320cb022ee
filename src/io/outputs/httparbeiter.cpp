/*
 * Works through orders of HTTP requests on one thread that drives the curl transfers. A caller
 * puts an order into a locked queue and wakes the thread, which turns it into a run and starts its
 * first request; the finish of one request starts the next. Different orders can overlap, the
 * requests inside one order do not. When a run has no request left, its answers go to the
 * callback.
 */
#include "io/outputs/httparbeiter.h"

#include <curl/curl.h>

#include <memory>

namespace sudlino {

// Passed about as a raw pointer stored in the curl handle, and freed after the callback or when
// the thread stops. libcurl copies neither the POST body nor the header list, so both must stay
// here until the transfer ends.
struct HttpArbeiter::Lauf {
    uint64_t id = 0;
    std::vector<HttpAnfrage> anfragen;
    size_t naechste = 0;
    std::vector<HttpErgebnis> antworten;
    std::vector<curl_slist*> kopf;  // the header lists of the requests, until the order ends
    ~Lauf() {
        for (curl_slist* k : kopf) curl_slist_free_all(k);
    }
};

namespace {

// libcurl takes a return value smaller than the bytes offered as a write error and aborts, so the
// request counts as unanswered: with 65,000 bytes stored, another 1,000 would pass 65,536 and are
// refused.
size_t empfangen(char* daten, size_t groesse, size_t anzahl, void* ziel) {
    auto* a = static_cast<HttpErgebnis*>(ziel);
    const size_t n = groesse * anzahl;
    // A device that talks megabytes is not a plug: stop reading.
    if (a->koerper.size() + n > HttpArbeiter::Hoechstlaenge) return 0;
    a->koerper.append(daten, n);
    return n;
}

// Failures to connect and time-outs end the whole order; other errors, such as an aborted body,
// still let the next request go out.
bool niemandErreicht(CURLcode c) {
    return c == CURLE_COULDNT_RESOLVE_HOST || c == CURLE_COULDNT_CONNECT || c == CURLE_OPERATION_TIMEDOUT ||
           c == CURLE_URL_MALFORMAT;
}

long anmeldung(HttpAnfrage::Anmeldung a) {
    switch (a) {
        case HttpAnfrage::Anmeldung::Basic: return CURLAUTH_BASIC;
        case HttpAnfrage::Anmeldung::Digest: return CURLAUTH_DIGEST;
        case HttpAnfrage::Anmeldung::Keine: break;
    }
    return CURLAUTH_NONE;
}

}  // namespace

HttpArbeiter::HttpArbeiter(Fertig fertig, long zeitlimitMs) : fertig_(std::move(fertig)), zeitlimitMs_(zeitlimitMs) {
    static std::once_flag einmal;
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    faden_ = std::thread([this] { arbeiten(); });
}

HttpArbeiter::~HttpArbeiter() {
    {
        std::lock_guard<std::mutex> l(mutex_);
        stopp_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    faden_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpArbeiter::auftrag(uint64_t id, std::vector<HttpAnfrage> anfragen) {
    {
        std::lock_guard<std::mutex> l(mutex_);
        neu_.emplace_back(id, std::move(anfragen));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpArbeiter::starteNaechste(Lauf* lauf) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    while (lauf->naechste < lauf->anfragen.size()) {
        const HttpAnfrage& a = lauf->anfragen[lauf->naechste++];
        // Added before the handle exists, so a request that cannot start still has its unanswered
        // entry. The reference given to curl below stays valid because the vector grows again only
        // after this transfer has ended.
        HttpErgebnis& antwort = lauf->antworten.emplace_back();
        CURL* e = curl_easy_init();
        if (!e) continue;
        curl_easy_setopt(e, CURLOPT_PRIVATE, lauf);
        curl_easy_setopt(e, CURLOPT_URL, a.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, a.https ? "http,https" : "http");
        if (!a.kopfzeilen.empty()) {
            curl_slist* k = nullptr;
            for (const auto& z : a.kopfzeilen) k = curl_slist_append(k, z.c_str());
            lauf->kopf.push_back(k);
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, k);
        }
        // The plugs sit in the brewery's own network; no proxy sees their passwords.
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, zeitlimitMs_);
        if (a.methode == HttpAnfrage::Methode::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, a.koerper.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(a.koerper.size()));
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        if (a.anmeldung != HttpAnfrage::Anmeldung::Keine) {
            curl_easy_setopt(e, CURLOPT_HTTPAUTH, anmeldung(a.anmeldung));
            curl_easy_setopt(e, CURLOPT_USERNAME, a.benutzer.c_str());
            curl_easy_setopt(e, CURLOPT_PASSWORD, a.passwort.c_str());
        }
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, empfangen);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &antwort);
        if (curl_multi_add_handle(multi, e) == CURLM_OK) {
            unterwegs_.insert(e);
            return;
        }
        curl_easy_cleanup(e);
    }
    std::unique_ptr<Lauf> fertigerLauf(lauf);
    fertig_(lauf->id, std::move(lauf->antworten));
}

void HttpArbeiter::beende(void* easy, int ergebnis) {
    CURL* e = static_cast<CURL*>(easy);
    Lauf* lauf = nullptr;
    // The run must be fetched before the cleanup destroys the handle that carries its pointer.
    curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&lauf));
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), e);
    curl_easy_cleanup(e);
    unterwegs_.erase(e);
    HttpErgebnis& a = lauf->antworten.back();
    const auto code = static_cast<CURLcode>(ergebnis);
    a.status = status;
    a.beantwortet = code == CURLE_OK && status > 0;
    // Skips to the end: of three requests with the first refused, the callback gets one answer,
    // not three.
    if (niemandErreicht(code)) lauf->naechste = lauf->anfragen.size();
    starteNaechste(lauf);
}

void HttpArbeiter::arbeiten() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::deque<std::pair<uint64_t, std::vector<HttpAnfrage>>> neu;
        {
            std::lock_guard<std::mutex> l(mutex_);
            if (stopp_) break;
            neu.swap(neu_);
        }
        for (auto& [id, anfragen] : neu) {
            auto* lauf = new Lauf;
            lauf->id = id;
            lauf->anfragen = std::move(anfragen);
            starteNaechste(lauf);
        }
        int laufend = 0;
        curl_multi_perform(multi, &laufend);
        int rest = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &rest))
            if (m->msg == CURLMSG_DONE) beende(m->easy_handle, m->data.result);
        // A wake-up sent before this call is remembered by curl, so an order queued since the swap
        // is not left waiting for the full second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Whatever is still in flight is dropped.
    for (void* easy : unterwegs_) {
        CURL* e = static_cast<CURL*>(easy);
        Lauf* lauf = nullptr;
        curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&lauf));
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
        // The handle is gone by now, so the header lists it pointed to can be freed; the callback
        // is not called for this order.
        delete lauf;
    }
    unterwegs_.clear();
}

}  // namespace sudlino
