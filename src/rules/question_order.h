// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question order of a full try: slot k (1-based) holds the record offset, counted from the
// first record of the region table, of question k. For N records the slots 1..N-1 hold a
// permutation of 1..N-1 and slot N holds 0, so the first record is always asked last.

#include <QtGlobal>
#include <array>
#include <functional>

namespace rules {

inline constexpr int kMaxQuestions = 60;
using QuestionOrder = std::array<qint16, kMaxQuestions + 1>;  // slot 0 unused

// Table order from the second record. Throws for N outside 1..60.
void sequentialOrder(QuestionOrder& order, int recordCount);

// Random order: draws from random01, a uniform source in [0, 1), until every offset
// 1..N-1 has been placed. Throws for N outside 1..60.
void randomOrder(QuestionOrder& order, int recordCount, const std::function<double()>& random01);

// Refuses a region that cannot be asked: none, or more records than the order holds.
void requireAskable(int recordCount, const QString& regionName);

}  // namespace rules
