// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data paths are written as literals such as "\AsiaFlag\japan.gif" after the start directory.
// The literals use backslashes and are not consistent in letter case, so every component is
// matched without regard to case on the real file system.

#include <QString>

namespace core {

// The real path of startDir + literal. Components that exist in another letter case are
// replaced by the name on disk; a component that does not exist is kept as written, so the
// result names the missing file in an error message.
QString resolveDataPath(const QString& startDir, const QString& literal);

}  // namespace core
