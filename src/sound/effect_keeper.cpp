// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/effect_keeper.h"

#include <QCoreApplication>
#include <QList>
#include <algorithm>
#include <utility>

namespace sound::effects {
namespace {

struct Effects {
    QList<QSoundEffect*> live;
    QList<QSoundEffect*> retired;
};

// The effects themselves are never deleted at exit: by then Qt's sample cache may be gone.
Effects& effects() {
    static Effects instance;
    return instance;
}

bool anyLoading() {
    const Effects& e = effects();
    auto loading = [](const QSoundEffect* fx) { return fx->status() == QSoundEffect::Loading; };
    return std::any_of(e.live.cbegin(), e.live.cend(), loading) ||
           std::any_of(e.retired.cbegin(), e.retired.cend(), loading);
}

void deleteRetiredIfIdle() {
    if (anyLoading()) return;
    const QList<QSoundEffect*> idle = std::exchange(effects().retired, {});
    for (QSoundEffect* fx : idle) delete fx;
}

// Runs from the event loop rather than inside the status signal of an effect that is about to be
// deleted, and looks again whether anything is loading at that moment.
void deleteRetiredLater() {
    if (effects().retired.isEmpty() || !QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &deleteRetiredIfIdle,
                              Qt::QueuedConnection);
}

}  // namespace

QSoundEffect* create(const QUrl& source) {
    auto* fx = new QSoundEffect();
    QObject::connect(fx, &QSoundEffect::statusChanged, fx, &deleteRetiredLater);
    effects().live.append(fx);
    fx->setSource(source);
    return fx;
}

void retire(QSoundEffect* effect) {
    if (!effect) return;
    effect->stop();
    effects().live.removeOne(effect);
    effects().retired.append(effect);
    deleteRetiredIfIdle();
}

int retiredCount() {
    return static_cast<int>(effects().retired.size());
}

}  // namespace sound::effects
