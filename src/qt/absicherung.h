#pragma once
// The application object whose every event is guarded: an exception that escapes a
// handler (a timer, a click, a deferred call) does not end the process where it stands;
// `fatal` gets its text once (the owner switches the outputs off and tells it), then the
// loop ends with exit code 1.
#include <QCoreApplication>
#include <exception>
#include <functional>
#include <string>

namespace sudlino {

template <class Anwendung>
class Abgesichert : public Anwendung {
public:
    using Anwendung::Anwendung;

    std::function<void(const std::string& fehler)> fatal = [](const std::string&) {};

    bool notify(QObject* empfaenger, QEvent* ereignis) override {
        try {
            return Anwendung::notify(empfaenger, ereignis);
        } catch (const std::exception& x) {
            scheitern(x.what());
        } catch (...) {
            scheitern("unbekannter Fehler");
        }
        return false;
    }

private:
    void scheitern(const std::string& text) {
        if (!gescheitert_) {
            gescheitert_ = true;
            fatal(text);
        }
        QCoreApplication::exit(1);
    }
    bool gescheitert_ = false;
};

}  // namespace sudlino
