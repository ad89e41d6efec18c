#include "search/readable_fields.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>

#include "core/runtime_error.h"
#include "data/recordset.h"

namespace search {
namespace {

const QString kBindingName = QStringLiteral("terravia-readable-binding");

void showText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        line->setCursorPosition(0);  // the start of a long value stays in view
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->setPlainText(text);
    }
}

// Lives as a child of the box; deleting it (or the box) ends the binding.
class ReadableBinding : public QObject {
  public:
    ReadableBinding(QWidget* box, data::Recordset* recordset, const QString& fieldName)
        : QObject(box), box_(box), recordset_(recordset), fieldName_(fieldName) {
        setObjectName(kBindingName);
        connect(recordset, &data::Recordset::currentChanged, this, &ReadableBinding::refresh);
        refresh();
    }
    const QString& fieldName() const { return fieldName_; }

  private:
    void refresh() {
        // Without a current record the box is empty; reading the field is someone else's error.
        if (!recordset_ || !recordset_->isOpen() || recordset_->eof() || recordset_->bof()) {
            showText(box_, QString());
            return;
        }
        try {
            showText(box_, readableValue(recordset_->field(fieldName_)));
        } catch (const core::RuntimeError&) {
            showText(box_, QString());
        }
    }

    QWidget* box_;
    QPointer<data::Recordset> recordset_;
    QString fieldName_;
};

ReadableBinding* existing(const QWidget* box) {
    return box->findChild<ReadableBinding*>(kBindingName, Qt::FindDirectChildrenOnly);
}

}  // namespace

QString readableValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    return value.toString();
}

void bindReadable(QWidget* box, data::Recordset* recordset, const QString& fieldName) {
    if (!recordset) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("詳細データを読むテーブルが開いていません。"));
    }
    if (recordset->isOpen()) {
        bool found = false;
        for (int i = 0; i < recordset->fieldCount() && !found; ++i)
            found = recordset->fieldName(i).compare(fieldName, Qt::CaseInsensitive) == 0;
        if (!found) {
            throw core::RuntimeError(
                core::kErrItemNotFound,
                QStringLiteral("詳細データのテーブルにフィールド「%1」がありません。")
                    .arg(fieldName));
        }
    }
    delete existing(box);
    new ReadableBinding(box, recordset, fieldName);
}

QString readableField(const QWidget* box) {
    const ReadableBinding* binding = existing(box);
    return binding ? binding->fieldName() : QString();
}

}  // namespace search
