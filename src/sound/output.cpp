// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/output.h"

#include <cstdio>

namespace sound::thread {

bool isStale(const Play& play, Clock::time_point now) {
    const auto waited = now - play.sent;
    // A wait of exactly kStale still counts as fresh: at one second, 1000 ms is played and 1001 ms
    // is reported and dropped.
    if (waited <= kStale) return false;
    std::fprintf(stderr, "sound: a play waited %lld ms and is dropped\n",
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
    return true;
}

}  // namespace sound::thread
