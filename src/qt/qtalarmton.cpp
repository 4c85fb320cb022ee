#include "qt/qtalarmton.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace sudlino {

QtAlarmton::QtAlarmton(const std::string& wavDatei) {
    const QString pfad = QString::fromStdString(wavDatei);
    if (!QFileInfo::exists(pfad)) return;  // no file: no sound
    effekt_ = std::make_unique<QSoundEffect>();
    effekt_->setSource(QUrl::fromLocalFile(pfad));
    effekt_->setLoopCount(QSoundEffect::Infinite);
    // Qt's sample cache can deadlock at exit while it still decodes a sample (a program
    // ending right after its start would hang there): the file is small, wait for it.
    if (effekt_->status() != QSoundEffect::Loading) return;
    QEventLoop warten;
    QObject::connect(effekt_.get(), &QSoundEffect::statusChanged, &warten, &QEventLoop::quit);
    QTimer::singleShot(2000, &warten, &QEventLoop::quit);
    if (effekt_->status() == QSoundEffect::Loading) warten.exec(QEventLoop::ExcludeUserInputEvents);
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
