// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Binds a label or text box to one field of a recordset's current record: the control shows
// the field's value and follows every move. Binding a control again replaces its binding.

#include <QString>
#include <QVariant>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace data {
class Recordset;
}

namespace ui {

// The general form, for a control that shows a value its own way: show receives the field's
// value at every move, or an invalid QVariant when there is no current record. Throws the
// recordset's "field not found" error when the open recordset has no such field.
using ShowValue = std::function<void(const QVariant&)>;
void bindControl(QWidget* control, data::Recordset* recordset, const QString& fieldName,
                 ShowValue show);
void bindControl(QLabel* control, data::Recordset* recordset, const QString& fieldName);
void bindControl(QLineEdit* control, data::Recordset* recordset, const QString& fieldName);
void unbindControl(QWidget* control);

// The field a control is bound to, or an empty string.
QString boundField(const QWidget* control);

}  // namespace ui
