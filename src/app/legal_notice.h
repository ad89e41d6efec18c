// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's legal notice, as the GNU GPL asks an interactive program to show it: its
// copyright, that it comes without warranty, and where its licence is. `terravia --version`
// prints it and バージョン情報 shows it, with the licences of the bundled data.

#include <QString>

namespace app {

inline const QString kCopyrightLine = QStringLiteral("Copyright © 2026 Terravia developers");

// Laid out in lines that break between words, short enough for バージョン情報's width.
inline const QString kLicenceNotice = QStringLiteral(
    "このプログラムはフリーソフトウェアです。\n"
    "GNU 一般公衆利用許諾書 (GNU GPL) バージョン 3、\n"
    "またはそれ以降のバージョンの条件のもとで、\n"
    "再頒布や改変ができます。\n"
    "このプログラムはまったくの無保証です。\n"
    "商品性や特定の目的への適合性の保証もありません。");

inline const QString kLicenceWhere = QStringLiteral(
    "ライセンスの全文:\n"
    "/usr/share/common-licenses/GPL-3 または\n"
    "https://www.gnu.org/licenses/gpl-3.0.html");

// The bundled data that is not the project's own, with its licences (debian/copyright and
// SOURCES.md give them in full).
inline const QString kDataLicences = QStringLiteral(
    "同梱のデータ:\n"
    "地図: Natural Earth (パブリックドメイン)、\n"
    "　world-atlas (ISC ライセンス)\n"
    "国旗: svg-country-flags (パブリックドメイン)、\n"
    "　シリアとキルギスの国旗はこのプロジェクトの作成\n"
    "　(GPL-3.0-or-later)\n"
    "犬の声: Tux Paint のスタンプ (GPL-2.0-or-later)\n"
    "国のデータ、ほかの音、賞状と絵:\n"
    "　このプロジェクトの作成 (GPL-3.0-or-later)\n"
    "詳しくは /usr/share/doc/terravia/copyright と\n"
    "SOURCES.md をご覧ください。");

}  // namespace app
