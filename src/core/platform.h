// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock, the random generator and the end of the program, reached through one place so that
// tests can fix them.

#include <QDateTime>
#include <functional>

namespace core {

QDateTime now();
void setClock(std::function<QDateTime()> clock);  // empty restores the system clock

// Seeds the uniform generator from the clock.
void randomize();
// A uniform value in [0, 1).
double rnd();
void setRandomSource(std::function<double()> source);  // empty restores the generator

// Ends the program: the application's event loop is left. Tests install a recorder instead.
void endProgram();
bool programEndRequested();
void setProgramEnder(std::function<void()> ender);
void resetProgramEnd();

}  // namespace core
