// SPDX-License-Identifier: GPL-3.0-or-later
// A search over 全部 by short name and by capital: the recordset's filter by itself, and the
// search window's whole search (filter, region map, marker, detail map, flag), on the bundled
// world. The names are taken from the table itself, each search a different country.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStringList>

#include "data/country_data.h"
#include "data/recordset.h"
#include "rules/quiz_state.h"
#include "search/frm_data.h"
#include "search/frm_kensaku.h"
#include "ui/prompts.h"

namespace {

// Every country's value of the field, in table order.
QStringList column(const QString& field) {
    data::Recordset rs;
    rs.open(*rules::state().db, data::kAllCountriesQuery);
    QStringList values;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) values << rs.field(field).toString();
    return values;
}

void BM_RecordsetFilter(benchmark::State& state) {
    const QString field = state.range(0) == 0 ? QStringLiteral("国名2") : QStringLiteral("首都");
    const QStringList values = column(field);
    data::Recordset rs;
    rs.open(*rules::state().db, data::kAllCountriesQuery);
    qsizetype i = 0;
    for (auto _ : state) {
        rs.setFilter(field, values[i++ % values.size()]);
        if (rs.recordCount() != 1) state.SkipWithError("a search found no single country");
    }
    state.SetLabel(state.range(0) == 0 ? "by name" : "by capital");
    state.counters["rows"] = double(values.size());
}

void BM_SearchWindow(benchmark::State& state) {
    const bool byName = state.range(0) == 0;
    const QStringList values = column(byName ? QStringLiteral("国名2") : QStringLiteral("首都"));
    rules::AppState& s = rules::state();
    search::frmData details(s);
    details.Form_Load();
    search::frmKensaku window(s, &details);
    window.Form_Load();
    window.show();
    int messages = 0;
    ui::setMessageAnswerer([&](const ui::MessageRequest&) {
        ++messages;
        return ui::Answer::Ok;
    });
    // The window keeps its controls private: the benchmark finds them by object name.
    auto* option = window.findChild<QRadioButton*>(byName ? QStringLiteral("Opt1(0)")
                                                          : QStringLiteral("Opt1(1)"));
    auto* box = window.findChild<QLineEdit*>(byName ? QStringLiteral("txtKunimei")
                                                    : QStringLiteral("txtSyutomei"));
    qsizetype i = 0;
    for (auto _ : state) {
        option->setChecked(true);
        box->setText(values[i++ % values.size()]);
        window.cmdOK_Click();
    }
    ui::setMessageAnswerer(nullptr);
    window.Form_Unload();
    if (messages) state.SkipWithError("a search was answered by a message");
    state.SetLabel(byName ? "by name" : "by capital");
}

BENCHMARK(BM_RecordsetFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    rules::state().startDir = QStringLiteral(TERRAVIA_WORLD_DIR);
    data::openDatabase(rules::state(), rules::state().startDir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
