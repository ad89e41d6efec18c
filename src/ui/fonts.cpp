#include "ui/fonts.h"

#include <QApplication>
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

QFont layoutFont(const QString& family, double points, bool bold) {
    QFont font(family);
    // The substitutes are listed too, so that the first installed one is used even where
    // the font matcher does not apply substitutions to a family list.
    font.setFamilies(QStringList{family} + QFont::substitutes(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace ui
