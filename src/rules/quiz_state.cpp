// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/quiz_state.h"

namespace rules {
namespace {

// Never destroyed at exit: the database driver's own globals may be gone by then, and the
// shutdown has closed everything already.
AppState*& instance() {
    static AppState* state = new AppState();
    return state;
}

}  // namespace

AppState& state() {
    return *instance();
}

void resetState() {
    delete instance();
    instance() = new AppState();
}

}  // namespace rules
