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
        message(parent, QString::fromUtf8(error.what()));
    }
    return false;
}

}  // namespace ui
