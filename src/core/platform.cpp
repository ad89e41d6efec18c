// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform.h"

#include <QCoreApplication>
#include <random>

namespace core {
namespace {

// Keeps the clock, the random source, the generator and the end-of-program state in function-local
// statics, each built on first use, so that they can be replaced while the program runs. now() and
// rnd() ask the installed function first and fall back to the system clock or the generator when
// it is empty.
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> instance;
    return instance;
}

std::function<double()>& randomSource() {
    static std::function<double()> instance;
    return instance;
}

std::mt19937& generator() {
    static std::mt19937 instance(std::random_device{}());
    return instance;
}

std::function<void()>& ender() {
    static std::function<void()> instance;
    return instance;
}

bool& ended() {
    static bool instance = false;
    return instance;
}

}  // namespace

QDateTime now() {
    return clock() ? clock()() : QDateTime::currentDateTime();
}
void setClock(std::function<QDateTime()> c) {
    clock() = std::move(c);
}

void randomize() {
    // The seed also mixes in random_device, so fixing the clock alone does not make the sequence
    // repeat; setRandomSource does.
    generator().seed(static_cast<std::mt19937::result_type>(now().toMSecsSinceEpoch()) ^
                     std::random_device{}());
}

double rnd() {
    if (randomSource()) return randomSource()();
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator());
}

void setRandomSource(std::function<double()> source) {
    randomSource() = std::move(source);
}

void endProgram() {
    // Set before the ender runs, so an ender that asks programEndRequested() already gets true.
    ended() = true;
    if (ender())
        ender()();
    else
        QCoreApplication::exit(0);
}

bool programEndRequested() {
    return ended();
}
void setProgramEnder(std::function<void()> e) {
    ender() = std::move(e);
}
void resetProgramEnd() {
    ended() = false;
}

}  // namespace core
