/*
 * Loops a WAV file while switched on; without the file `effekt_` stays null and switching only
 * records the state.
 */
#include "qt/qtalarmton.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace sudlino {

QtAlarmton::QtAlarmton(const std::string& wavDatei) {
    const QString pfad = QString::fromStdString(wavDatei);
    if (!QFileInfo::exists(pfad)) return;  // no file: no sound
    effekt_ = std::make_unique<QSoundEffect>();
    effekt_->setSource(QUrl::fromLocalFile(pfad));
    effekt_->setLoopCount(QSoundEffect::Infinite);
}

QtAlarmton::~QtAlarmton() = default;

bool QtAlarmton::geladen() const { return effekt_ && effekt_->status() != QSoundEffect::Error; }

void QtAlarmton::schalten(bool an) {
    // Recorded ahead of the check, so spielt() tells the wanted state even when nothing can be
    // heard.
    an_ = an;
    if (!effekt_ || effekt_->status() == QSoundEffect::Error) return;
    if (an) {
        if (!effekt_->isPlaying()) effekt_->play();
    } else {
        effekt_->stop();
    }
}

}  // namespace sudlino
