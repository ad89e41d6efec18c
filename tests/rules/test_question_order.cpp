// SPDX-License-Identifier: GPL-3.0-or-later
// The question order of a full try: the first record is always asked last.

#include <QtTest>
#include <random>
#include <set>

#include "core/runtime_error.h"
#include "rules/question_order.h"

using rules::QuestionOrder;

// Slots 1 to n - 1 of an order hold record offsets in the order of asking, and slot n and those
// after it hold 0. The first record has offset 0, so reading slots 1 to n reaches it last.
class TestQuestionOrder : public QObject {
    Q_OBJECT

  private slots:
    void sequentialAsksFromTheSecondRecord() {
        QuestionOrder order;
        // Filled with a nonzero value first, so a slot the function leaves unwritten shows as 9
        // instead of passing for a cleared one.
        order.fill(9);
        rules::sequentialOrder(order, 23);
        for (int k = 1; k <= 22; ++k) QCOMPARE(int(order[k]), k);
        for (int k = 23; k <= 60; ++k) QCOMPARE(int(order[k]), 0);  // every other slot cleared
        rules::sequentialOrder(order, 60);
        QCOMPARE(int(order[59]), 59);
        QCOMPARE(int(order[60]), 0);
    }

    void randomIsAPermutationWithTheFirstRecordLast_data() {
        QTest::addColumn<int>("n");
        for (int n : {2, 3, 16, 54, 60}) QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void randomIsAPermutationWithTheFirstRecordLast() {
        QFETCH(int, n);
        // Seeded with n, so a failing row fails again on the same draws.
        std::mt19937 generator(n);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        QuestionOrder order;
        order.fill(7);
        rules::randomOrder(order, n, [&] { return uniform(generator); });
        std::set<int> offsets;
        for (int k = 1; k <= n - 1; ++k) offsets.insert(order[k]);
        // n - 1 different whole numbers from 1 to n - 1 must be each of them once. For n = 3 the
        // order 1, 1 would leave a set of size 1.
        QCOMPARE(int(offsets.size()), n - 1);
        QCOMPARE(*offsets.begin(), 1);
        QCOMPARE(*offsets.rbegin(), n - 1);
        for (int k = n; k <= 60; ++k) QCOMPARE(int(order[k]), 0);
    }

    void twoRecordsHaveOneOrder() {
        QuestionOrder order;
        rules::randomOrder(order, 2, [] { return 0.7; });
        QCOMPARE(int(order[1]), 1);
        QCOMPARE(int(order[2]), 0);
    }

    void drawsThatRoundUpToNAreDrawnAgain() {
        // 0.99999999 becomes 1.0 in single precision, which would give offset N.
        const std::vector<double> draws = {0.99999999, 0.0};
        size_t next = 0;
        QuestionOrder order;
        // The first draw is refused and the second, 0.0, gives offset 1. A third draw would make
        // at() throw.
        rules::randomOrder(order, 2, [&] { return draws.at(next++); });
        QCOMPARE(next, size_t(2));
        QCOMPARE(int(order[1]), 1);
    }

    void oneRecordIsAskedOnceAndOthersAreRefused() {
        QuestionOrder order;
        rules::sequentialOrder(order, 1);
        QCOMPARE(int(order[1]), 0);
        rules::randomOrder(order, 1, [] { return 0.5; });
        QCOMPARE(int(order[1]), 0);
        // The nearest values outside the accepted 1 to 60.
        for (int n : {0, 61}) {
            QVERIFY_THROWS_EXCEPTION(core::RuntimeError, rules::sequentialOrder(order, n));
            QVERIFY_THROWS_EXCEPTION(core::RuntimeError,
                                     rules::randomOrder(order, n, [] { return 0.5; }));
        }
    }
};

QTEST_MAIN(TestQuestionOrder)
#include "test_question_order.moc"
