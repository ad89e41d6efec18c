// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QLibrary>

#include "core/runtime_error.h"
#include "grades/progress_window_factory.h"

namespace grades {

MakeProgressWindow loadProgressModule(const QString& modulePath) {
    // Every symbol is resolved at the load, as the game module's are, so that a module that
    // does not fit this game is refused here with a message and not in the middle of drawing.
    // The module stays loaded until the process ends: its windows are kept.
    QLibrary module(modulePath);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const auto make =
        module.load()
            ? reinterpret_cast<MakeProgressWindow>(module.resolve(kMakeProgressWindowSymbol))
            : nullptr;
    if (!make) {
        throw core::RuntimeError(
            core::kErrFileNotFound,
            QStringLiteral("成績の推移を読み込めません。\n%1\n(%2)")
                .arg(QDir::toNativeSeparators(modulePath), module.errorString()));
    }
    return make;
}

}  // namespace grades
