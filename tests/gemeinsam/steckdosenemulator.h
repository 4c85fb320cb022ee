#pragma once
// Smart plugs with an auto-off timer of their own, as local HTTP servers on 127.0.0.1 (a
// free port each), one per kind, answering as their firmware documents it:
//  - Tasmota: "/cm?cmnd=…" (user/password in the query or basic authentication when a
//    web password is set, else 401 with "WARNING"); Power1 On/Off (every "On" restarts
//    the pulse timer, "Off" clears it), PulseTime1 with its encoding and "Remaining"
//    (setting it starts the timer), PowerOnState.
//  - Shelly Gen1: "/relay/0?turn=on&timer=N" (a one-shot timer), its "timer_remaining",
//    "/settings/relay/0?default_state=…", basic authentication when a user is set.
//  - Shelly Gen2+: RPC "Switch.Set" with "toggle_after", "Switch.GetStatus" with the
//    timer's start and duration, "Switch.SetConfig" with "initial_state" (POST), digest
//    authentication SHA-256 with a fresh challenge for every request.
// The timers run on the wall clock; the relay is read whenever asked (ein()), so a test
// sees the plug switch itself off. A power cut (stromAus) applies the power-on state.
// Faults on demand: HTML, broken JSON, 401, 500, a slow answer, a timer that does not run
// anew on a repeated "on".
#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "io/outputs/jsonantwort.h"

namespace sudlino::test {

inline std::string sha256(const std::string& s) {
    unsigned char h[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(s.data()), s.size());
    char hex[2 * sizeof h + 1];
    sodium_bin2hex(hex, sizeof hex, h, sizeof h);
    return hex;
}

// key="value", key=value, … of an Authorization header after its scheme.
inline std::map<std::string, std::string> kopfParameter(std::string_view s) {
    std::map<std::string, std::string> p;
    while (!s.empty()) {
        while (!s.empty() && (s.front() == ' ' || s.front() == ',')) s.remove_prefix(1);
        const size_t gleich = s.find('=');
        if (gleich == std::string_view::npos) break;
        const std::string name(s.substr(0, gleich));
        s.remove_prefix(gleich + 1);
        std::string wert;
        if (!s.empty() && s.front() == '"') {
            s.remove_prefix(1);
            while (!s.empty() && s.front() != '"') {
                if (s.front() == '\\' && s.size() > 1) s.remove_prefix(1);
                wert.push_back(s.front());
                s.remove_prefix(1);
            }
            if (!s.empty()) s.remove_prefix(1);
        } else {
            const size_t ende = std::min(s.find(','), s.size());
            wert = std::string(s.substr(0, ende));
            s.remove_prefix(ende);
        }
        p[name] = wert;
    }
    return p;
}

// "user:password" of a basic Authorization header, empty when there is none.
inline std::string basicKlartext(const std::string& kopf) {
    if (!kopf.starts_with("Basic ")) return {};
    std::string klar(kopf.size(), '\0');
    size_t n = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(klar.data()), klar.size(), kopf.data() + 6,
                          kopf.size() - 6, nullptr, &n, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    klar.resize(n);
    return klar;
}

class Steckdosenemulator {
public:
    enum class Art { Tasmota, Shelly, ShellyPlus };
    enum class Stoerung { Keine, Html, KaputtesJson, Status401, Status500, Langsam, ZeitgeberSteht };
    using Uhr = std::chrono::steady_clock;

    // `benutzer` only for Shelly Gen1; `passwort` the web or RPC password ("" none).
    explicit Steckdosenemulator(Art art, std::string passwort = "", std::string benutzer = "")
        : art_(art), passwort_(std::move(passwort)), benutzer_(std::move(benutzer)) {
        einschalt_ = art == Art::Tasmota ? "3" : art == Art::Shelly ? "last" : "restore_last";
        auto fn = [this](const httplib::Request& q, httplib::Response& r) { bearbeiten(q, r); };
        server_.Get(".*", fn);
        server_.Post(".*", fn);
        const int port = server_.bind_to_any_port("127.0.0.1");
        adresse = "127.0.0.1:" + std::to_string(port);
        faden_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Steckdosenemulator() {
        server_.stop();
        faden_.join();
    }

    std::string adresse;  // "127.0.0.1:port"
    std::atomic<Stoerung> stoerung{Stoerung::Keine};

    // The relay now.
    bool ein() {
        std::lock_guard<std::mutex> l(m_);
        auffrischen();
        return ein_;
    }
    // The commands as the plug understood them ("Power1 On", "turn=on&timer=30", "Switch.Set on=true …").
    std::vector<std::string> befehle() {
        std::lock_guard<std::mutex> l(m_);
        return befehle_;
    }
    // Answered requests, refused ones (401) among them.
    int anfragen() {
        std::lock_guard<std::mutex> l(m_);
        return anfragen_;
    }
    // The power-on state as configured: Tasmota's PowerOnState ("3" by default), Gen1's
    // default_state, Gen2's initial_state.
    std::string einschaltzustand() {
        std::lock_guard<std::mutex> l(m_);
        return einschalt_;
    }
    int pulseTime() {
        std::lock_guard<std::mutex> l(m_);
        return pulseTime_;
    }
    // A power cut and back: the relay as the power-on state says; a relay that comes up
    // on starts its pulse timer again (Tasmota).
    void stromAus() {
        std::lock_guard<std::mutex> l(m_);
        auffrischen();
        ende_.reset();
        if (einschalt_ == "0" || einschalt_ == "off") ein_ = false;
        else if (einschalt_ == "1" || einschalt_ == "on") ein_ = true;
        if (ein_ && art_ == Art::Tasmota && pulseTime_ > 0) ende_ = Uhr::now() + sekunden(pulsSekunden(pulseTime_));
    }

private:
    static Uhr::duration sekunden(double s) {
        return std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(s));
    }
    static double pulsSekunden(int code) { return code <= 111 ? code / 10.0 : code - 100; }
    static int pulsCode(double s) {
        return s <= 11.1 ? static_cast<int>(std::lround(s * 10)) : static_cast<int>(std::lround(s)) + 100;
    }
    static double unixzeit() {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    // A timer that has run out switched the relay off (under m_).
    void auffrischen() {
        if (ende_ && Uhr::now() >= *ende_) {
            ein_ = false;
            ende_.reset();
        }
    }
    double rest() const {
        if (!ende_) return 0;
        return std::max(0.0, std::chrono::duration<double>(*ende_ - Uhr::now()).count());
    }
    // An "on" with a timer: restarted, unless the fault keeps a running one.
    void zeitgeberStarten(double s) {
        if (stoerung == Stoerung::ZeitgeberSteht && ein_ && ende_) return;
        ende_ = Uhr::now() + sekunden(s);
        start_ = unixzeit();
        dauer_ = s;
    }

    void bearbeiten(const httplib::Request& q, httplib::Response& r) {
        const Stoerung s = stoerung;
        if (s == Stoerung::Langsam) std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        std::lock_guard<std::mutex> l(m_);
        ++anfragen_;
        auffrischen();
        if (s == Stoerung::Html) return r.set_content("<html><body>Gateway</body></html>", "text/html");
        if (s == Stoerung::KaputtesJson) return r.set_content("{\"POWER\":\"ON\",\"ison\":tr", "application/json");
        if (s == Stoerung::Status401 || s == Stoerung::Status500) {
            r.status = s == Stoerung::Status401 ? 401 : 500;
            return r.set_content("{}", "application/json");
        }
        std::string antwort;
        switch (art_) {
            case Art::Tasmota: antwort = tasmota(q, r); break;
            case Art::Shelly: antwort = shelly(q, r); break;
            case Art::ShellyPlus: antwort = shellyPlus(q, r); break;
        }
        r.set_content(antwort, "application/json");
    }

    // ---- Tasmota
    std::string tasmota(const httplib::Request& q, httplib::Response& r) {
        if (q.path != "/cm") {
            r.status = 404;
            return "";
        }
        if (!passwort_.empty()) {
            const std::string basic = basicKlartext(q.get_header_value("Authorization"));
            const bool gut = basic == "admin:" + passwort_ ||
                             (q.get_param_value("user") == "admin" && q.get_param_value("password") == passwort_);
            if (!gut) {
                r.status = 401;
                return R"({"WARNING":"Need user=<username>&password=<password>"})";
            }
        }
        const std::string b = q.get_param_value("cmnd");
        return tasmotaBefehl(b);
    }
    std::string tasmotaBefehl(const std::string& b) {
        befehle_.push_back(b);
        const size_t leer = b.find(' ');
        const std::string name = b.substr(0, leer), arg = leer == std::string::npos ? "" : b.substr(leer + 1);
        if (name == "Power1" || name == "Power") {
            if (arg == "On" || arg == "1" || arg == "true") {
                if (pulseTime_ > 0) zeitgeberStarten(pulsSekunden(pulseTime_));
                ein_ = true;
            } else if (arg == "Off" || arg == "0" || arg == "false") {
                ein_ = false;
                ende_.reset();
            }
            return std::string(R"({"POWER":")") + (ein_ ? "ON" : "OFF") + "\"}";
        }
        if (name == "PulseTime1") {
            if (!arg.empty()) {
                pulseTime_ = std::stoi(arg);
                ende_ = Uhr::now() + sekunden(pulsSekunden(pulseTime_));  // starts at once
            }
            const int rest = ende_ ? pulsCode(this->rest()) : 0;
            return R"({"PulseTime1":{"Set":)" + std::to_string(pulseTime_) + R"(,"Remaining":)" + std::to_string(rest) +
                   "}}";
        }
        if (name == "PowerOnState") {
            if (!arg.empty()) einschalt_ = arg;
            return R"({"PowerOnState":)" + einschalt_ + "}";
        }
        return R"({"Command":"Unknown"})";
    }

    // ---- Shelly Gen1
    std::string shelly(const httplib::Request& q, httplib::Response& r) {
        if (!benutzer_.empty() && basicKlartext(q.get_header_value("Authorization")) != benutzer_ + ":" + passwort_) {
            r.status = 401;
            return "401 Unauthorized";
        }
        if (q.path == "/settings/relay/0") {
            if (q.has_param("default_state")) einschalt_ = q.get_param_value("default_state");
            befehle_.push_back("default_state=" + einschalt_);
            return R"({"name":null,"appliance_type":"General","ison":)" + std::string(ein_ ? "true" : "false") +
                   R"(,"has_timer":false,"default_state":")" + einschalt_ + R"(","btn_type":"toggle","auto_on":0,"auto_off":0})";
        }
        if (q.path != "/relay/0") {
            r.status = 404;
            return "";
        }
        const std::string turn = q.get_param_value("turn");
        befehle_.push_back("turn=" + turn + (q.has_param("timer") ? "&timer=" + q.get_param_value("timer") : ""));
        if (turn == "on") {
            if (q.has_param("timer")) zeitgeberStarten(std::stod(q.get_param_value("timer")));
            ein_ = true;
        } else if (turn == "off") {
            ein_ = false;
            ende_.reset();
        }
        const bool zeitgeber = ende_.has_value();
        return R"({"ison":)" + std::string(ein_ ? "true" : "false") + R"(,"has_timer":)" +
               (zeitgeber ? "true" : "false") + R"(,"timer_started":0,"timer_duration":)" +
               std::to_string(zeitgeber ? static_cast<int>(dauer_) : 0) + R"(,"timer_remaining":)" +
               std::to_string(zeitgeber ? static_cast<int>(std::lround(rest())) : 0) +
               R"(,"overpower":false,"source":"http"})";
    }

    // ---- Shelly Gen2+
    bool digestRichtig(const httplib::Request& q) {
        const std::string kopf = q.get_header_value("Authorization");
        if (!kopf.starts_with("Digest ")) return false;
        auto p = kopfParameter(std::string_view(kopf).substr(7));
        const auto nonce = nonces_.find(p["nonce"]);
        if (nonce == nonces_.end() || p["username"] != "admin" || p["realm"] != Realm || p["algorithm"] != "SHA-256")
            return false;
        nonces_.erase(nonce);  // one request per challenge
        const std::string ha1 = sha256("admin:" + std::string(Realm) + ":" + passwort_);
        const std::string ha2 = sha256(q.method + ":" + p["uri"]);
        return p["response"] == sha256(ha1 + ":" + p["nonce"] + ":" + p["nc"] + ":" + p["cnonce"] + ":" + p["qop"] + ":" + ha2);
    }
    std::string shellyPlus(const httplib::Request& q, httplib::Response& r) {
        if (!passwort_.empty() && !digestRichtig(q)) {
            unsigned char roh[16];
            randombytes_buf(roh, sizeof roh);
            char nonce[2 * sizeof roh + 1];
            sodium_bin2hex(nonce, sizeof nonce, roh, sizeof roh);
            nonces_.insert(nonce);
            r.status = 401;
            r.set_header("WWW-Authenticate", "Digest qop=\"auth\", realm=\"" + std::string(Realm) + "\", nonce=\"" +
                                                 nonce + "\", algorithm=SHA-256");
            return "";
        }
        if (q.path == "/rpc/Switch.SetConfig" && q.method == "POST") {
            const auto j = leseJson(q.body);
            const auto zustand = j ? jsonText(*j, "config.initial_state") : std::nullopt;
            if (zustand) einschalt_ = *zustand;
            befehle_.push_back("Switch.SetConfig initial_state=" + einschalt_);
            return R"({"restart_required":false})";
        }
        if (q.path == "/rpc/Switch.Set") {
            const bool war = ein_;
            const std::string an = q.get_param_value("on");
            befehle_.push_back("Switch.Set on=" + an +
                               (q.has_param("toggle_after") ? " toggle_after=" + q.get_param_value("toggle_after") : ""));
            if (an == "true") {
                if (q.has_param("toggle_after")) zeitgeberStarten(std::stod(q.get_param_value("toggle_after")));
                else ende_.reset();
                ein_ = true;
            } else {
                ein_ = false;
                ende_.reset();
            }
            return R"({"was_on":)" + std::string(war ? "true" : "false") + "}";
        }
        if (q.path == "/rpc/Switch.GetStatus") {
            std::string a = R"({"id":0,"source":"HTTP_in","output":)" + std::string(ein_ ? "true" : "false");
            if (ende_) {
                char start[32];
                std::snprintf(start, sizeof start, "%.2f", start_);
                a += std::string(R"(,"timer_started_at":)") + start + R"(,"timer_duration":)" + std::to_string(static_cast<int>(dauer_));
            }
            return a + R"(,"apower":0.0,"voltage":230.1,"temperature":{"tC":31.2,"tF":88.2}})";
        }
        r.status = 404;
        return R"({"code":404,"message":"No handler for )" + q.path + "\"}";
    }

    static constexpr const char* Realm = "shellyplusplugs-e86beae3c2f0";

    Art art_;
    std::string passwort_, benutzer_;
    httplib::Server server_;
    std::thread faden_;
    std::mutex m_;
    bool ein_ = false;
    std::optional<Uhr::time_point> ende_;
    double start_ = 0, dauer_ = 0;
    int pulseTime_ = 0;
    std::string einschalt_;  // each firmware's default: the last state
    std::set<std::string> nonces_;
    std::vector<std::string> befehle_;
    int anfragen_ = 0;
};

}  // namespace sudlino::test
