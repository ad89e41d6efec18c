// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/question_order.h"

#include <QString>
#include <cmath>

#include "core/runtime_error.h"

namespace rules {

void requireAskable(int recordCount, const QString& regionName) {
    if (recordCount >= 1 && recordCount <= kMaxQuestions) return;
    const QString where = regionName.isEmpty() ? QStringLiteral("この地域")
                                               : QStringLiteral("地域「%1」").arg(regionName);
    throw core::RuntimeError(
        core::kErrSubscript,
        QStringLiteral("%1には国が %2 か国あります。出題できるのは 1 から %3 か国までの地域です。")
            .arg(where)
            .arg(recordCount)
            .arg(kMaxQuestions));
}

void sequentialOrder(QuestionOrder& order, int recordCount) {
    requireAskable(recordCount, QString());
    order.fill(0);
    for (int k = 1; k <= recordCount - 1; ++k) order[k] = qint16(k);
}

void randomOrder(QuestionOrder& order, int recordCount, const std::function<double()>& random01) {
    requireAskable(recordCount, QString());
    order.fill(0);
    const int last = recordCount - 1;
    int filled = 0;
    while (filled < last) {
        // Single precision as the layout's generator computes it; a product that rounds up to
        // N-1 would give N, which is no offset, so it is drawn again.
        const float product = float(random01()) * float(last);
        const int a = int(std::floor(product + 1.0f));
        if (a < 1 || a > last) continue;
        bool taken = false;
        for (int k = 1; k <= filled && !taken; ++k) taken = order[k] == a;
        if (taken) continue;
        order[++filled] = qint16(a);
    }
}

}  // namespace rules
