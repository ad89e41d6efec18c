// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's legal notice, as the GNU GPL asks an interactive program to show it: its
// copyright, that it comes without warranty, and where its licence is. `terravia --version`
// prints it and バージョン情報 shows it, with the licences of the bundled data.

#include <QString>

namespace app {

inline const QString kCopyrightLine = QStringLiteral("Copyright © 2026 Terravia developers");

inline const QString kLicenceNotice = QStringLiteral(
    "このプログラムはフリーソフトウェアです。GNU 一般公衆利用許諾書 (GNU GPL) バージョン 3、"
    "またはそれ以降のバージョンの条件のもとで、再頒布や改変ができます。\n"
    "このプログラムはまったくの無保証です。商品性や特定の目的への適合性の保証もありません。");

inline const QString kLicenceWhere = QStringLiteral(
    "ライセンスの全文: /usr/share/common-licenses/GPL-3、"
    "https://www.gnu.org/licenses/gpl-3.0.html");

}  // namespace app
