// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drops the second copy of a conversion that an input method commits twice when the focus
// leaves a text box in the middle of the conversion.
//
// Qt 6.4's own ibus plugin commits the uncommitted conversion into the box itself as the focus
// moves (a click on a button or into another box), and the ibus daemon, whose engines ask for
// their conversion to be committed on focus out (mozc does), then commits the same text once
// more. That second copy arrives a moment later, after the click's handler has run: in
// whichever box has the focus by then, for instance the answer box that the handler has just
// judged, emptied and given the focus again. Other input methods (fcitx5) send no second copy.
//
// The filter watches the boxes it is given. When a commit that ends a conversion is followed at
// once by the box losing the focus, the same text committed again with no conversion of its own
// before it, into any watched box, is the echo and is dropped. Anything else typed first (a
// conversion, a key, another text) means no echo is coming, and is let through as it is.

#include <QObject>
#include <QString>

class QWidget;

namespace ui {

class InputMethodEchoFilter : public QObject {
  public:
    explicit InputMethodEchoFilter(QObject* parent);

    // Watches this box too; the boxes of one filter share what it expects.
    void watch(QWidget* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString composing_;      // the conversion the last input-method event showed
    QString justCommitted_;  // a conversion just committed, until the next event says more
    QObject* committedIn_ = nullptr;
    QString expectedEcho_;  // the text whose second commit is awaited, or empty
};

}  // namespace ui
