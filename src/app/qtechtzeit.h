#pragma once
// The dry run's real loop: the Qt core loop without a window, its events guarded (an
// exception that escapes a handler ends the run with the outputs off), and SIGTERM,
// SIGINT and SIGHUP handed to the run on the loop's thread.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <memory>

#include "qt/absicherung.h"
#include "qt/qtschleife.h"
#include "qt/qtuhr.h"
#include "qt/signalwaechter.h"
#include "sim/echtzeit.h"

namespace sudlino {

class QtEchtzeit : public Echtzeit {
public:
    QtEchtzeit();

    Schleife& schleife() override { return schleife_; }
    const Uhr& uhr() override { return uhr_; }
    uint64_t millisekunden() const override { return static_cast<uint64_t>(seitStart_.elapsed()); }
    void einmalig(uint64_t ms, std::function<void()> fn) override;
    int laufen() override;
    void beenden(int code) override;
    void warten(uint64_t ms) override;
    void wartenBeenden() override;

private:
    Abgesichert<QCoreApplication> anwendung_;
    QtSchleife schleife_;
    QtUhr uhr_;
    QElapsedTimer seitStart_;
    Signalwaechter waechter_;
    QEventLoop* wartend_ = nullptr;  // the innermost warten()
};

}  // namespace sudlino
