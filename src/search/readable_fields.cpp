// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/readable_fields.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include "core/runtime_error.h"
#include "data/recordset.h"
#include "ui/binding.h"

namespace search {
namespace {

// A box that is neither a QLineEdit nor a QPlainTextEdit is left as it is, without an error.
void showText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        line->setCursorPosition(0);  // the start of a long value stays in view
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->setPlainText(text);
    }
}

}  // namespace

QString readableValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    // An invalid value gives an empty string here, which showText turns into an empty box.
    return value.toString();
}

void bindReadable(QWidget* box, data::Recordset* recordset, const QString& fieldName) {
    if (!recordset) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("詳細データを読むテーブルが開いていません。"));
    }
    // Field names are checked only on an open recordset; with a closed one an unknown name passes
    // here and the binding goes ahead.
    if (recordset->isOpen() && !recordset->hasField(fieldName)) {
        throw core::RuntimeError(
            core::kErrItemNotFound,
            QStringLiteral("詳細データのテーブルにフィールド「%1」がありません。").arg(fieldName));
    }
    // Reached only after both checks, so a throw above leaves an earlier binding of the box
    // untouched.
    ui::bindControl(box, recordset, fieldName,
                    [box](const QVariant& value) { showText(box, readableValue(value)); });
}

}  // namespace search
