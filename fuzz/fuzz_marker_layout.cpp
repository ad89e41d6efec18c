// SPDX-License-Identifier: GPL-3.0-or-later
// markers.tsv lies in the start directory beside the pictures, where anyone may edit it. Its
// parser must refuse a bad file with a message naming the file, never crash on it, and give
// back rectangles of positive size for what it accepts.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/regions.h"
#include "core/runtime_error.h"
#include "fuzz_check.h"
#include "rules/marker_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString file = QStringLiteral("/start/markers.tsv");
    try {
        const rules::MarkerLayout layout = rules::MarkerLayout::parse(text, file);
        for (int region = 0; region < core::kRegionCount; ++region) {
            for (const rules::MarkerRect& marker : layout.region(region))
                FUZZ_CHECK(marker.width > 0 && marker.height > 0);
        }
    } catch (const core::RuntimeError& e) {
        FUZZ_CHECK(e.description().contains(file));
    }
    return 0;
}
