#pragma once

namespace sudlino {

// Start, pause and end of the automatic process, for a source of commands beside the
// process buttons (the Arduino board's keys).
class Prozessbefehle {
public:
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;

protected:
    ~Prozessbefehle() = default;
};

}  // namespace sudlino
