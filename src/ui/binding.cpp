// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/binding.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "data/recordset.h"

namespace ui {

using data::Recordset;
namespace {

// Lives as a child of the control; deleting it (or the control) ends the binding.
class FieldBinding : public QObject {
  public:
    FieldBinding(QWidget* control, Recordset* recordset, const QString& fieldName, ShowValue show)
        : QObject(control), recordset_(recordset), fieldName_(fieldName), show_(std::move(show)) {
        setObjectName(QStringLiteral("terravia-binding"));
        connect(recordset, &Recordset::currentChanged, this, &FieldBinding::refresh);
        refresh();
    }
    const QString& fieldName() const { return fieldName_; }

  private:
    void refresh() {
        // A bound control has nothing to show without a current record; the error belongs to
        // whoever reads the field, not to the display.
        if (!recordset_ || !recordset_->isOpen() || recordset_->eof() || recordset_->bof()) {
            show_(QVariant());
            return;
        }
        try {
            show_(recordset_->field(fieldName_));
        } catch (...) {
            show_(QVariant());
        }
    }

    QPointer<Recordset> recordset_;
    QString fieldName_;
    ShowValue show_;
};

FieldBinding* existingBinding(const QWidget* control) {
    return control->findChild<FieldBinding*>(QStringLiteral("terravia-binding"),
                                             Qt::FindDirectChildrenOnly);
}

void requireField(Recordset* recordset, const QString& fieldName) {
    if (!recordset->isOpen()) return;  // checked again at every refresh
    if (!recordset->hasField(fieldName))
        recordset->field(fieldName);  // throws the recordset's own "field not found" error
}

}  // namespace

void unbindControl(QWidget* control) {
    delete existingBinding(control);
}

void bindControl(QWidget* control, Recordset* recordset, const QString& fieldName, ShowValue show) {
    requireField(recordset, fieldName);
    unbindControl(control);
    new FieldBinding(control, recordset, fieldName, std::move(show));
}

void bindControl(QLabel* control, Recordset* recordset, const QString& fieldName) {
    bindControl(static_cast<QWidget*>(control), recordset, fieldName,
                [control](const QVariant& v) { control->setText(v.toString()); });
}

void bindControl(QLineEdit* control, Recordset* recordset, const QString& fieldName) {
    bindControl(static_cast<QWidget*>(control), recordset, fieldName,
                [control](const QVariant& v) { control->setText(v.toString()); });
}

QString boundField(const QWidget* control) {
    const FieldBinding* binding = existingBinding(control);
    return binding ? binding->fieldName() : QString();
}

}  // namespace ui
