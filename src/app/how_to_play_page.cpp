// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/how_to_play_page.h"

#include <QCoreApplication>

#include "core/regions.h"
#include "core/runtime_error.h"
#include "data/connection.h"
#include "data/region_summary.h"

namespace app {
namespace {

// What each region's table holds, in the words of the region list; the counts and examples
// come from the database.
const char* const kHolds[core::kRegionCount] = {
    "東アジア・東南アジア・南アジアの国々",
    "オーストラリア、ニュージーランドと太平洋の島の国々",
    "西アジアの国々（アフガニスタン、イラン、アラビア半島、トルコ、キプロスなど）",
    "ヨーロッパの国々（旧ソ連の国々は NIS に入ります）",
    "アフリカの国々（北アフリカのアラブの国々も）",
    "北アメリカ・中央アメリカ・カリブ海・南アメリカの国々",
    "旧ソ連の国々",
};

// For plain text from the database, the region list or an error message, so that an ampersand or a
// less-than sign in it shows as itself. Apply it once only: a second pass would show the entities.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// name is the bare file name: "try" loads :/help/try.png. The caption goes in as HTML, unescaped.
// The wrapping table is needed because Qt's rich text floats only tables and images, not ordinary
// blocks.
QString picture(const char* name, const char* caption) {
    // Beside the text it shows, on the right.
    return QStringLiteral(
               "<table style=\"float: right\" cellpadding=\"6\"><tr><td align=\"center\">"
               "<img src=\":/help/%1.png\"><br><small>%2</small></td></tr></table>")
        .arg(QString::fromUtf8(name), QString::fromUtf8(caption));
}

QString section(const char* title) {
    return QStringLiteral("<h3>%1</h3>").arg(QString::fromUtf8(title));
}

// Takes finished HTML, not plain text. The page's own sentences carry bold tags, so escaping here
// would print them; callers escape foreign text first.
QString paragraph(const QString& text) {
    return QStringLiteral("<p>%1</p>").arg(text);
}

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// Escapes the rows and problem itself, so callers pass them raw. With no rows the heading line
// still appears.
QString regionTable(const std::vector<RegionRow>& rows, const QString& problem) {
    QString html = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
        "<tr><th>地域</th><th>含まれる国</th><th>問題数</th><th>たとえば</th></tr>");
    for (const RegionRow& row : rows) {
        // All four values go into one arg call, which fills the places in a single pass; a percent
        // sign with a digit inside a name is therefore not taken for a place marker. The count
        // tests presence, not value: 0 prints as "0 か国", and only a missing count gives the dash.
        html +=
            QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"right\">%3</td><td>%4</td></tr>")
                .arg(escaped(row.caption), escaped(row.holds),
                     row.asked ? QStringLiteral("%1 か国").arg(*row.asked) : QStringLiteral("—"),
                     escaped(row.examples.join(QStringLiteral("、"))));
    }
    html += QStringLiteral("</table>");
    if (!problem.isEmpty()) html += paragraph(escaped(problem));
    return html;
}

}  // namespace

// Returns one row per region, in the order of core::regions(), whatever fails. db may be null, and
// so may problem when the reason is not wanted. kHolds is read by the same index, so its entries
// must keep that order.
std::vector<RegionRow> regionRows(const data::Connection* db, QString* problem) {
    std::vector<RegionRow> rows;
    for (int region = 0; region < core::kRegionCount; ++region) {
        RegionRow row{core::regions()[region].caption, utf8(kHolds[region]), std::nullopt, {}};
        if (db && db->isOpen()) {
            // The try sits inside the loop, so one unreadable table costs only its own row its
            // count. Errors other than RuntimeError pass through to the caller.
            try {
                const data::RegionSummary summary =
                    data::regionSummary(*db, core::regions()[region].table, 3);
                // Assigned only after regionSummary has returned; if it throws, the count stays
                // empty and the examples stay blank.
                row.asked = summary.countries;
                row.examples = summary.firstShortNames;
            } catch (const core::RuntimeError& e) {
                // Keeps the first reason only: if the third and fifth regions fail, the third's
                // text is reported. The caller must hand in an empty string, as text already in it
                // would block the report.
                if (problem && problem->isEmpty()) *problem = e.description();
            }
        } else if (problem && problem->isEmpty()) {
            *problem = QStringLiteral(
                "データベース ファイル world.db を開けないため、問題数は"
                "表示できません。");
        }
        // Reached after a failure too, which keeps the row in the table with its caption and
        // description.
        rows.push_back(row);
    }
    return rows;
}

// Joins the sections in reading order and reads nothing itself; what varies comes in through the
// arguments. The section numbers are typed into the titles, so adding or moving a section means
// renumbering those after it.
QString howToPlayPage(const std::vector<RegionRow>& rows, const QString& problem,
                      const QString& shortName, const QString& fullName) {
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>テラヴィアのあそびかた</h2>");
    html += paragraph(
        utf8("地域を選ぶと、その地域の国が一つずつ問題になります。国の名前・首都・国旗・場所を、"
             "答えを打ちながら覚えていきましょう。"));

    html += section("1. 問題の流れ");
    // Comes before its paragraph, because a floated table is passed only by the text that follows
    // it.
    html += picture("try", "飛行機が、点滅する印の国へ飛んでいきます");
    html += paragraph(utf8(
        "飛行機が地図の上を、<b>点滅する印（マーカー）</b>の国へ飛んでいきます。その国の名前"
        "（首都当て問題では首都）を、下の答えの欄に打ち、<b>Enter</b>（または OK）で判定します。"
        "正解なら音が鳴り、すぐ次の国へ。間違いなら飛行機が燃え、正しい答えと「間違い」の箱が"
        "出ます。もう一度 <b>Enter</b> を押すと次の国へ進みます。「あと」は残りの問題数、"
        "「間違い」はこのトライで間違えた数です。"));
    html += picture("wrong", "間違いのとき：正しい答えが出ます。Enter で次へ");

    html += section("2. 日本語の打ち方");
    html += paragraph(
        utf8("答えはカタカナや漢字で打ちます（ローマ字のままの「roshia」は正解になりません）。"
             "入力方式（fcitx5-mozc や ibus-mozc など）を日本語入力にして、ローマ字でかなを打ち、"
             "スペースで変換します。<b>最初の Enter は変換の確定、次の Enter が答えの判定</b>です。"
             "確定しないうちに判定されることはありません。"));

    html += section("3. 政体名の一覧");
    html += paragraph(
        utf8("国名を答える問題では、答えの欄の右に「国」「共和国」「王国」などの一覧があります。"
             "選ぶと、打った名前の後ろにその言葉が付きます（詳細表記の長い名前を打つときに便利です"
             "）。"));

    html += section("4. 出題形式");
    html += picture("setup", "出題形式と地域を選んで OK（Enter でも可）");
    // Lists are added directly and not through paragraph(), since an HTML paragraph cannot contain
    // a list.
    html += QStringLiteral("<ul>");
    html += utf8(
        "<li><b>国名当て問題</b>：飛行機が飛んでいく国の名前を答えます。</li>"
        "<li><b>首都当て問題</b>：上に出る国の首都を答えます。</li>"
        "<li><b>国旗当て問題 "
        "(地図表示)</b>：出てきた国旗の国の名前を答えます。飛行機も飛びます。</li>"
        "<li><b>国旗当て問題(地図非表示)</b>：国旗だけを見て国の名前を答えます。地図は出ません。</"
        "li>"
        "<li><b>位置当て問題</b>：「ケニア」はどこ？と聞かれたら、地図でその国をクリックします。"
        "小さな国の集まったところにマウスを置くと拡大表示が開きます。キーボードなら Tab で地図へ"
        "移り、矢印キーで十字を動かして（Shift で 1 ドットずつ）Enter で決めます。アメリカでは"
        "「カリブ海の島々の地図を閉じる」で、島々の地図の下の国も選べます。</li>");
    html += QStringLiteral("</ul>");

    html += section("5. 簡単表記と詳細表記");
    QString notation = utf8(
        "設定 › 国名表記方法 で、国の名前を短い形（<b>簡単表記</b>）で答えるか、正式な長い形"
        "（<b>詳細表記</b>）で答えるかを選びます。");
    // The example needs both names; if either is empty, the paragraph goes without it. With ケニア
    // and ケニア共和国 it would read たとえば簡単表記では「ケニア」、詳細表記では「ケニア共和国」です。
    if (!shortName.isEmpty() && !fullName.isEmpty()) {
        notation += QStringLiteral("たとえば簡単表記では「%1」、詳細表記では「%2」です。")
                        .arg(escaped(shortName), escaped(fullName));
    }
    // Added outside the condition, so the rule about changing the notation during a try appears
    // with or without the example.
    html += paragraph(notation + utf8("トライの途中では変えられません。"));

    html += section("6. 設定メニュー");
    html += QStringLiteral("<ul>");
    // Fixed text, not read from the menu, so a changed item or shortcut must be changed here as
    // well. The first entry points back to section 5 by number and has to follow any renumbering.
    html += utf8(
        "<li><b>国名表記方法</b>：簡単表記／詳細表記（上の 5.）。</li>"
        "<li><b>出題方法</b>：順次（表の順）／ランダム（毎回ちがう順）。</li>"
        "<li><b>愛犬ziの声</b>：有り／無し。間違えたときに犬がほえるかどうかです"
        "（Ctrl+A で有り、Ctrl+N で無し）。</li>"
        "<li><b>飛行機の速度</b>：高速／中速／低速。</li>"
        "<li><b>表示の大きさ</b>：すべての窓の大きさ。次の起動から変わります。</li>"
        "<li><b>入力のゆれを許す</b>：はじめは切ってあります。入れると、答えの前後の空白"
        "（半角・全角）と、半角カタカナ・全角英数字の違いを許します。切ってあるときに、それだけの"
        "違いで間違いになると、正しい答えの下にそう書かれます。</li>");
    html += QStringLiteral("</ul>");
    html += paragraph(utf8("設定は、トライを始める前に出題形式の画面で決めておきましょう。"));

    html += section("7. もう一度やる・次へ進む");
    // Written without picture(), because these icons stand in the line of text and come from
    // :/pictures, not :/help.
    html += QStringLiteral(
        "<p><img src=\":/pictures/retry.png\"> ：今の設定でもう一度（リトライ）。"
        "<img src=\":/pictures/retry_mistakes.png\"> ：間違えた国だけもう一度。</p>");
    html += paragraph(utf8(
        "「次の地域へ」で隣の地域の問題に、「出題形式＆エリア変更」で出題形式と地域を選ぶ画面に"
        "戻ります。最後の問題のあと、Tab キーで「次の地域へ」に移れます。全問正解すると、その地域"
        "の賞状がもらえます。"));

    html += section("8. 成績表示と成績の推移");
    html += picture("grades", "トライの成績：日時、地域、出題形式、間違えた国");
    html += paragraph(
        utf8("トライが終わると成績が出ます。「累積成績」とファイル › 成績表示（F1）で、これまでの"
             "すべての成績が読めます。ファイル › 成績の推移 では、名前・地域・出題形式ごとに、"
             "正解の割合の移り変わりと、よく間違える国がわかります。「苦手な国をリトライ」で、"
             "よく間違える十か国に挑戦できます。"));

    html += section("9. データ検索");
    html += picture("search", "国名や首都名で探すか、地図の国をクリック");
    html += paragraph(utf8(
        "最初のモード選択で「データ検索」を選ぶと、国を調べる窓が開きます。国名か首都名を打って"
        "探すか、「地図から探す」の地域のボタンを押して、地図（小さな国は詳細地図、カリブ海の"
        "島は挿し絵）の国をクリックします。国旗、正式な国名、首都、言葉、面積などが出ます。"));

    html += section("10. 七つの地域");
    // problem is passed unescaped, as regionTable escapes it and prints it below the table, or
    // prints nothing when it is empty.
    html += regionTable(rows, problem);

    html += section("11. キー");
    // These keys are plain text too; a shortcut changed in the menu does not change them. F1 is
    // also named in section 8.
    html += paragraph(
        utf8("Enter：判定・決定　Escape：窓を閉じる　F1：成績表示　Shift+F1：このあそびかた　"
             "Ctrl+Q：終了"));
    html += QStringLiteral("</body></html>");
    return html;
}

}  // namespace app
