#pragma once
// The real loop: each armed Timer gets a precise QTimer. QTimer alone differs from the
// Timer semantics (start() restarts, 0 fires continuously, coarse by default) and does
// not fire its own timeout again while a handler of it runs a nested loop; so every
// period is armed afresh as a single shot aimed at the exact next due time.
#include <functional>
#include <memory>

#include "base/schleife.h"

class QObject;

namespace sudlino {

class QtSchleife : public Schleife {
public:
    QtSchleife();
    ~QtSchleife() override;
    QtSchleife(const QtSchleife&) = delete;
    QtSchleife& operator=(const QtSchleife&) = delete;

    void planen(Timer& t, uint32_t ms) override;
    void abbrechen(Timer& t) override;
    // May be called from any thread; fn runs on the thread that made this loop.
    void spaeter(std::function<void()> fn) override;

    // Called after every timer event and every deferred call this loop dispatched
    // (the window syncs its widgets from the models there).
    std::function<void()> nachEreignis;

    // The QObject the QTimers and deferred calls hang on (for queued calls of others).
    QObject* kontext() const { return kontext_.get(); }

private:
    struct Planung;
    void ausgeloest(Planung* p);
    void fertig();

    std::unique_ptr<QObject> kontext_;
};

}  // namespace sudlino
