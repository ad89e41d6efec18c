// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CPU time this process has used so far, user and system together (getrusage): what the
// benchmarks set beside wall time to tell work from waiting.

#include <sys/resource.h>

namespace bench {

inline long long cpuMicroseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
           usage.ru_stime.tv_usec;
}

}  // namespace bench
