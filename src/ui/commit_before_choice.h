// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Commits a conversion left uncommitted in the focused text box before the learner's click or
// wheel on a list that adds to that box (the polity-suffix lists) takes effect.
//
// Such a list never takes the focus, so Qt does not commit the conversion as it does when the
// focus moves; opening the list's popup only tells the input method that the focus left. ibus
// then commits the conversion on its own, a moment later, to whichever object has the focus by
// then: the popup's list while it is open, where the text is lost, and the suffix arrives
// alone. Committing first, while the box still has the focus, puts the stem in the box before
// the suffix; the second copy ibus may send after it is dropped by InputMethodEchoFilter.

class QWidget;

namespace ui {

void commitBeforeChoice(QWidget* list);

}  // namespace ui
