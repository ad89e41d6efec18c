#include "ui/error_guard.h"

#include <exception>

#include "ui/prompts.h"
#include "ui/runtime_error.h"

namespace ui {

bool guarded(QWidget* parent, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const RuntimeError& error) {
        message(parent, error.description());
    } catch (const std::exception& error) {
        message(parent, QString::fromUtf8(error.what()));
    }
    return false;
}

}  // namespace ui
