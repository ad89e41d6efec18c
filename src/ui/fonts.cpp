// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

void installFontSubstitutions() {
    QFont::insertSubstitutions(kPGothic, {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                                          QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(kMincho, {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho"),
                                         QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

void installJapaneseTranslator(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;  // without it the buttons read Yes / No; nothing else changes
    }
}

namespace {

// The family itself where it is installed, else its first installed substitute; empty when
// none is. Naming an installed family spares the font matcher a fallback search for the missing
// one each time a font is first used (about 2 ms before the name dialog shows).
QString installedFamily(const QString& family) {
    static QHash<QStringList, QString> chosen;
    const QStringList candidates = QStringList{family} + QFont::substitutes(family);
    auto found = chosen.constFind(candidates);
    if (found == chosen.constEnd()) {
        QString pick;
        for (const QString& candidate : candidates) {
            if (QFontDatabase::hasFamily(candidate)) {
                pick = candidate;
                break;
            }
        }
        found = chosen.insert(candidates, pick);
    }
    return *found;
}

}  // namespace

QFont layoutFont(const QString& family, double points, bool bold) {
    const QString installed = installedFamily(family);
    QFont font(installed.isEmpty() ? family : installed);
    // With none of them installed, the whole list goes to the matcher, which then does its
    // best with each.
    if (installed.isEmpty()) font.setFamilies(QStringList{family} + QFont::substitutes(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace ui
