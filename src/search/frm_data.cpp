// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/frm_data.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/runtime_error.h"
#include "rules/quiz_state.h"
#include "search/readable_fields.h"
#include "ui/button_roles.h"
#include "ui/controls.h"
#include "ui/fitting_line_edit.h"
#include "ui/fonts.h"
#include "ui/prompts.h"
#include "ui/screen.h"

namespace search {
namespace {

// One fact of the form: label and box are the indexes into lblLabels and txtFields, and field is
// the name of the recordset column that bindAll gives the box.
struct Row {
    int label;
    const char* caption;
    int labelLeft, labelTop;
    int box;
    const char* field;
    int left, top, width, height;
};

// Top to bottom. The label and box numbers do not run in step from the fourth row on. The three
// short boxes are 1365 twips wide rather than 1065, so that "紀元前660年" and "0.00000116"
// are seen whole in the fonts of this platform.
constexpr Row kRows[] = {
    {3, "首    都:", 120, 255, 3, "首都", 1980, 255, 3375, 285},
    {4, "言    語 （公用語）:", 120, 744, 4, "言語（公用語）", 1995, 747, 3375, 285},
    {5, "面    積 （万平方㎞):", 120, 1233, 5, "面積", 2010, 1239, 1365, 285},
    {8, "対日面積比(倍):", 120, 1722, 6, "対日面積比", 2010, 1731, 1365, 285},
    {6, "主な宗教:", 105, 2211, 7, "主な宗教", 2010, 2223, 3390, 495},
    {7, "建国年:", 120, 2910, 8, "建国", 2025, 2925, 1365, 285},
};

// Builds an object name in array style: "txtFields" and 7 give "txtFields(7)".
QString controlName(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

}  // namespace

frmData::frmData(rules::AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), roles_(new ui::ButtonRoles(this)) {
    setObjectName(QStringLiteral("frmData"));
    setFixedSize(ui::tw(kClientWidth), ui::tw(kClientHeight));
    const QFont font = ui::layoutFont(ui::kPGothic, 9);
    for (const Row& row : kRows) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), this);
        label->setObjectName(controlName("lblLabels", row.label));
        ui::place(label, row.labelLeft, row.labelTop, 1815, 255);
        label->setFont(font);
        // The religions may run over two lines; every other fact fits one.
        QWidget* box = nullptr;
        if (row.box == 7) {
            auto* plain = new QPlainTextEdit(this);
            plain->setReadOnly(true);
            plain->setTabChangesFocus(true);
            plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            plain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            plain->document()->setDocumentMargin(1);
            box = plain;
            box->setFont(font);
        } else {
            // A long list of languages is drawn smaller rather than cut off.
            auto* line = new ui::FittingLineEdit(this);
            line->setReadOnly(true);
            line->setNominalFont(font);
            box = line;
        }
        box->setObjectName(controlName("txtFields", row.box));
        ui::place(box, row.left, row.top, row.width, row.height);
        box->setAccessibleName(QString::fromUtf8(row.caption));
        label->setBuddy(box);
        lblLabels[row.label] = label;
        txtFields[row.box] = box;
    }
    cmdClose = ui::laidOut(new QPushButton(QStringLiteral("閉じる"), this), "cmdClose", 2400, 3360,
                           975, 300);
    cmdClose->setFont(font);
    roles_->setDefault(cmdClose);
    roles_->setCancel(cmdClose);
    connect(cmdClose, &QPushButton::clicked, this, &frmData::cmdClose_Click);
    // Tab runs down the rows, then to 閉じる.
    QWidget* previous = nullptr;
    for (const Row& row : kRows) {
        if (previous) setTabOrder(previous, txtFields[row.box]);
        previous = txtFields[row.box];
    }
    setTabOrder(previous, cmdClose);
}

void frmData::Form_Load() {
    ui::placeWindow(this, ui::centredLeftTwips(ui::windowWidthTwips(this)), 3000);
}

// Runs at the start of each opening, because the quiz and the search pass different recordsets to
// the same boxes.
void frmData::bindAll(data::Recordset* recordset) {
    for (const Row& row : kRows)
        bindReadable(txtFields[row.box], recordset, QString::fromUtf8(row.field));
}

void frmData::openForQuestion(data::Recordset* rsRegion, rules::QuizType type,
                              const QString& countryName, std::function<void()> whenClosed) {
    bindAll(rsRegion);
    whenClosed_ = std::move(whenClosed);
    switch (type) {
        case rules::QuizType::Capital:
            // The capital is the answer: the hint shows everything else.
            txtFields[3]->hide();
            setWindowTitle(countryName);
            txtFields[4]->show();
            break;
        case rules::QuizType::FlagWithMap:
        case rules::QuizType::FlagWithoutMap:
            // The languages would name the country.
            txtFields[3]->show();
            setWindowTitle(QStringLiteral("詳細データ"));
            txtFields[4]->hide();
            break;
        case rules::QuizType::CountryName:
        case rules::QuizType::Pointing:
            break;  // the quiz shows no 詳細 button in these quiz types
    }
    ui::showModal(this);
}

void frmData::openForSearch(data::Recordset* rsSearch, const QString& shortName) {
    bindAll(rsSearch);
    whenClosed_ = nullptr;  // no try runs while the search window is open
    txtFields[4]->show();
    txtFields[3]->show();
    setWindowTitle(shortName + QStringLiteral(" の詳細データ"));
    ui::showModal(this);
}

// Callers pass the pointer they hold; a QPointer whose window has been deleted arrives here as
// null and ends in the exception.
frmData& frmData::loaded(frmData* window) {
    if (!window) {
        throw core::RuntimeError(core::kErrObjectClosed,
                                 QStringLiteral("詳細データのウィンドウが読み込まれていません。"));
    }
    return *window;
}

void frmData::cmdClose_Click() {
    hide();
    if (whenClosed_) whenClosed_();
}

// The base version is not called: the handler's hide() closes the dialog, and Escape takes the
// same focus step as the button.
void frmData::reject() {
    cmdClose_Click();
}

}  // namespace search
