#pragma once
// The default button (Enter) and cancel button (Escape) of a window or of the panel in front.
// Qt gives default buttons only to dialogs and only while a button has no focus of its own; the
// layout wants Enter to press the default button wherever the focus is, also in the main
// window, so each window carries one of these.

#include <QObject>
#include <QPointer>
#include <QPushButton>

class QWidget;

namespace ui {

class ButtonRoles : public QObject {
    Q_OBJECT
  public:
    explicit ButtonRoles(QWidget* window);

    void setDefault(QPushButton* button);
    void setCancel(QPushButton* button);
    QPushButton* defaultButton() const { return default_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    void press(QPushButton* button);

    QWidget* window_;
    QPointer<QPushButton> default_;
    QPointer<QPushButton> cancel_;
};

}  // namespace ui
