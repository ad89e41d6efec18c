#pragma once
// Binds a label or text box to one field of a recordset's current record: the control shows
// the field's value and follows every move. Binding a control again replaces its binding.

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace data {
class Recordset;
}

namespace ui {

void bindControl(QLabel* control, data::Recordset* recordset, const QString& fieldName);
void bindControl(QLineEdit* control, data::Recordset* recordset, const QString& fieldName);
void unbindControl(QWidget* control);

// The field a control is bound to, or an empty string.
QString boundField(const QWidget* control);

}  // namespace ui
