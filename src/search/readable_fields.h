// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The detail window's boxes follow a field of a recordset's current record, as ui::bindControl
// does, but show numbers as a learner reads them: plain decimals such as 0.000044, never
// 4.4e-05, which is what a real number's own text would give.

#include <QString>
#include <QVariant>

class QWidget;

namespace data {
class Recordset;
}

namespace search {

// The text of a field value: real numbers in the shortest plain decimal that reads back as the
// same number, everything else as its own text.
QString readableValue(const QVariant& value);

// Binds a QLineEdit or QPlainTextEdit to a field through ui::bindControl (so ui::boundField
// names it); binding again replaces the binding. Throws core::RuntimeError when the open
// recordset has no such field.
void bindReadable(QWidget* box, data::Recordset* recordset, const QString& fieldName);

}  // namespace search
