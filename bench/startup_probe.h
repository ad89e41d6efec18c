// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a start-up child reports when a window it waits for has been painted: the monotonic
// clock (shared by every process, so the parent that started the child subtracts its own start
// time), the CPU time and peak memory so far, and how many shared objects are loaded. Header
// only, so that the bare floor programs need nothing from the game.

#include <link.h>
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "cpu_time.h"

namespace bench {

inline long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

inline int loadedObjects() {
    int count = 0;
    dl_iterate_phdr([](dl_phdr_info*, size_t, void* n) { return ++*static_cast<int*>(n), 0; },
                    &count);
    return count;
}

// One line on stdout: "<label> <monotonic ns> <cpu µs> <peak RSS KiB> <shared objects>".
inline void report(const char* label) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %lld %lld %ld %d\n", label, monotonicNs(), cpuMicroseconds(), usage.ru_maxrss,
                loadedObjects());
    std::fflush(stdout);
}

// Calls then() once, right after the first paint of a widget with this object name has been
// flushed (the zero timer runs after the whole window's paint pass).
class PaintProbe : public QObject {
  public:
    PaintProbe(const char* objectName, std::function<void()> then)
        : name_(QString::fromLatin1(objectName)), then_(std::move(then)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!fired_ && event->type() == QEvent::Paint && watched->objectName() == name_) {
            fired_ = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, then_);
        }
        return false;
    }

  private:
    QString name_;
    std::function<void()> then_;
    bool fired_ = false;
};

}  // namespace bench
