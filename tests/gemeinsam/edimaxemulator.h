#pragma once
// A plug of the Edimax kind on 127.x.y.z:10000 (a free loopback address of its own, since
// the port is fixed) that takes only digest authentication (SHA-256) and records every
// request.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "gemeinsam/steckdosenemulator.h"
#include "io/outputs/edimax.h"

namespace sudlino::test {

inline constexpr const char* OkAntwort =
    "<?xml version=\"1.0\" encoding=\"UTF8\"?><SMARTPLUG id=\"edimax\"><CMD id=\"setup\">OK</CMD></SMARTPLUG>";

// A plug of the Edimax kind on 127.x.y.z:10000 that takes only digest authentication
// (SHA-256) and records every request.
struct Steckdosenserver {
    struct Anfrage {
        std::string basic;   // "user:password" of a basic attempt
        bool digestRichtig = false;
        std::string koerper;
    };
    std::string adresse;
    std::string benutzer = "admin", passwort = "1234";
    std::string antwort = OkAntwort;
    std::chrono::milliseconds verzoegerung{0};

    Steckdosenserver() {
        server_.Post("/smartplug.cgi", [this](const httplib::Request& q, httplib::Response& r) { antworten(q, r); });
        std::mt19937 zufall(std::random_device{}());
        for (int versuch = 0; versuch < 50 && adresse.empty(); ++versuch) {
            const std::string a = "127." + std::to_string(1 + zufall() % 250) + "." + std::to_string(zufall() % 250) +
                                  "." + std::to_string(1 + zufall() % 250);
            if (server_.bind_to_port(a.c_str(), Edimax::Port)) adresse = a;
        }
        faden_ = std::thread([this] { server_.listen_after_bind(); });
        while (!adresse.empty() && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Steckdosenserver() {
        server_.stop();
        faden_.join();
    }
    std::vector<Anfrage> anfragen() {
        std::lock_guard<std::mutex> l(m_);
        return anfragen_;
    }
    // The body of the last order that got through, empty before the first.
    std::string zuletzt() {
        std::lock_guard<std::mutex> l(m_);
        for (auto a = anfragen_.rbegin(); a != anfragen_.rend(); ++a)
            if (a->digestRichtig) return a->koerper;
        return {};
    }
    // The bodies of the orders: each order starts with its basic attempt.
    std::vector<std::string> auftraege() {
        std::vector<std::string> b;
        for (const auto& a : anfragen())
            if (!a.basic.empty()) b.push_back(a.koerper);
        return b;
    }

private:
    void antworten(const httplib::Request& q, httplib::Response& r) {
        std::this_thread::sleep_for(verzoegerung);
        Anfrage a;
        a.koerper = q.body;
        const std::string kopf = q.get_header_value("Authorization");
        if (kopf.starts_with("Basic ")) {
            a.basic = basicKlartext(kopf);
        } else if (kopf.starts_with("Digest ")) {
            auto p = kopfParameter(std::string_view(kopf).substr(7));
            const std::string ha1 = sha256(p["username"] + ":" + realm_ + ":" + passwort);
            const std::string ha2 = sha256("POST:" + p["uri"]);
            a.digestRichtig = p["username"] == benutzer && p["nonce"] == nonce_ &&
                              p["response"] == sha256(ha1 + ":" + nonce_ + ":" + p["nc"] + ":" + p["cnonce"] +
                                                      ":" + p["qop"] + ":" + ha2);
        }
        {
            std::lock_guard<std::mutex> l(m_);
            anfragen_.push_back(a);
        }
        if (a.digestRichtig) {
            r.set_content(antwort, "text/xml");
            return;
        }
        r.status = 401;
        r.set_header("WWW-Authenticate",
                     "Digest realm=\"" + realm_ + "\", qop=\"auth\", nonce=\"" + nonce_ + "\", algorithm=SHA-256");
    }

    httplib::Server server_;
    std::thread faden_;
    std::mutex m_;
    std::vector<Anfrage> anfragen_;
    std::string realm_ = "SP2101W", nonce_ = "4e6f6e6365";
};

}  // namespace sudlino::test
