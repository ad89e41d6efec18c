// SPDX-License-Identifier: GPL-3.0-or-later
// The filter against an input method's second commit, with the input-method events sent in the
// order Qt 6.4's ibus plugin and the ibus daemon send them (seen with ibus-mozc under Xvfb): the
// uncommitted text as it grows, then at a click Qt's own commit of it, the focus change, the
// click's handler, and last the daemon's copy of the same text to the box with the focus.

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include "ui/input_method_echo.h"

namespace {

void send(QWidget* box, const QString& preedit, const QString& commit = QString()) {
    QInputMethodEvent event(preedit, {});
    if (!commit.isEmpty()) event.setCommitString(commit);
    QCoreApplication::sendEvent(box, &event);
}

// An answer box with its OK button, whose handler judges and empties the box and gives it the
// focus again, as the quiz panel's does, and a second box.
struct Panel {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &window);
    QStringList judged;

    Panel() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             {static_cast<QWidget*>(box), static_cast<QWidget*>(other), static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        auto* filter = new ui::InputMethodEchoFilter(&window);
        filter->watch(box);
        filter->watch(other);
        QObject::connect(ok, &QPushButton::clicked, [this] {
            judged << box->text();
            box->clear();
            box->setFocus();
        });
        window.show();
        box->setFocus();
    }

    // Romaji typed and converted, not yet committed.
    void compose(const QString& kana, const QString& converted) {
        send(box, kana);
        send(box, converted);
    }

    // A mouse click on `target` while `uncommitted` is showing in the box: Qt commits it into
    // the box, the focus moves, and a click on OK runs its handler.
    void clickAway(QWidget* target, const QString& uncommitted) {
        send(box, QString(), uncommitted);
        target->setFocus(Qt::MouseFocusReason);
        if (target == ok) ok->click();
    }

    // The daemon's commit of the text it showed, to whichever box has the focus now.
    void daemonCommits(const QString& text) { send(QApplication::focusWidget(), QString(), text); }

    // Enter in the input method: the daemon commits, then sends an empty update.
    void enterCommits(QWidget* target, const QString& text) {
        send(target, QString(), text);
        send(target, QString());
    }
};

}  // namespace

class TestInputMethodEcho : public QObject {
    Q_OBJECT

  private slots:
    void clickOnOkJudgesOnceAndLeavesTheBoxEmpty() {
        Panel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        p.compose(QStringLiteral("きるぎす"), QStringLiteral("キルギス"));
        p.clickAway(p.ok, QStringLiteral("キルギス"));
        QCOMPARE(p.judged, QStringList{QStringLiteral("キルギス")});
        QVERIFY(p.box->hasFocus());
        p.daemonCommits(QStringLiteral("キルギス"));
        QCOMPARE(p.box->text(), QString());

        // The next answer arrives whole and alone.
        p.compose(QStringLiteral("じょーじあ"), QStringLiteral("ジョージア"));
        p.enterCommits(p.box, QStringLiteral("ジョージア"));
        p.ok->click();
        QCOMPARE(p.judged, (QStringList{QStringLiteral("キルギス"), QStringLiteral("ジョージア")}));
    }

    void clickIntoAnotherBoxLeavesTheTextInTheFirstOnly() {
        Panel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        p.compose(QStringLiteral("きるぎす"), QStringLiteral("キルギス"));
        p.clickAway(p.other, QStringLiteral("キルギス"));
        p.daemonCommits(QStringLiteral("キルギス"));
        QCOMPARE(p.box->text(), QStringLiteral("キルギス"));
        QCOMPARE(p.other->text(), QString());
    }

    // fcitx5 sends no second copy: what is typed next, even the same text, is the learner's.
    void withoutAnEchoTheNextInputIsKept() {
        Panel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        p.compose(QStringLiteral("きるぎす"), QStringLiteral("キルギス"));
        p.clickAway(p.ok, QStringLiteral("キルギス"));
        p.compose(QStringLiteral("きるぎす"), QStringLiteral("キルギス"));
        p.enterCommits(p.box, QStringLiteral("キルギス"));
        QCOMPARE(p.box->text(), QStringLiteral("キルギス"));
    }

    // A conversion committed with Enter before the click leaves nothing to echo: a text that
    // the input method commits directly afterwards is kept, whatever it is.
    void aCommitByEnterIsNotAwaitedAgain() {
        Panel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        p.compose(QStringLiteral("きるぎす"), QStringLiteral("キルギス"));
        p.enterCommits(p.box, QStringLiteral("キルギス"));
        p.ok->setFocus(Qt::MouseFocusReason);
        p.ok->click();
        QCOMPARE(p.judged, QStringList{QStringLiteral("キルギス")});
        p.daemonCommits(QStringLiteral("キルギス"));
        QCOMPARE(p.box->text(), QStringLiteral("キルギス"));
    }
};

QTEST_MAIN(TestInputMethodEcho)
#include "test_input_method_echo.moc"
