// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/error_guard.h"

#include <exception>

#include "core/runtime_error.h"
#include "ui/prompts.h"

namespace ui {

bool guarded(QWidget* parent, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const core::RuntimeError& error) {
        message(parent, error.description());
    } catch (const std::exception& error) {
        // A failure from outside the program's own code (memory, the standard library) has an
        // English text: it is shown after a Japanese sentence that says what happened.
        message(parent, QStringLiteral("予期しないエラーが起きました。(%1)")
                            .arg(QString::fromUtf8(error.what())));
    }
    return false;
}

}  // namespace ui
