// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test doubles for the seams: a message answerer that records every box and answers from a
// queue, a modal actor, a recording sound player and a program-end recorder. Installing one
// replaces the real piece for the rest of the test case; reset() puts everything back.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include "sound/sound_player.h"
#include "ui/prompts.h"

namespace testing_seams {

struct Seams {
    QList<ui::MessageRequest> messages;
    std::deque<ui::Answer> answers;                            // used in order; Ok/Yes when empty
    std::function<void(const ui::MessageRequest&)> onMessage;  // acts while the box is "open"
    std::function<void(QDialog*)> onModal;
    QStringList sounds;  // "<file name>:<command>" for every command sent to a player
    int programEnds = 0;

    QStringList messageTexts() const;
    QStringList soundsOf(const QString& fileName) const;
};

// Installs the doubles and returns their shared record.
Seams& install();
void reset();

}  // namespace testing_seams
