#pragma once
// The alarm sound: a WAV file played in an endless loop while the alarm is on. A
// missing file or no sound device gives silence, not an error.
#include <memory>
#include <string>

class QSoundEffect;

namespace sudlino {

class QtAlarmton {
public:
    explicit QtAlarmton(const std::string& wavDatei);
    ~QtAlarmton();
    QtAlarmton(const QtAlarmton&) = delete;
    QtAlarmton& operator=(const QtAlarmton&) = delete;

    // Starts the loop (a running loop goes on) or stops it.
    void schalten(bool an);
    bool spielt() const { return an_; }
    bool geladen() const;

private:
    std::unique_ptr<QSoundEffect> effekt_;
    bool an_ = false;
};

}  // namespace sudlino
