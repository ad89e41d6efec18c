// SPDX-License-Identifier: GPL-3.0-or-later
#include "grades/knowledge_picture.h"

#include <algorithm>
#include <array>

namespace grades {

namespace {

// The lower bounds of the steps above the first, as probabilities of recall.
constexpr std::array<double, kRecallSteps - 1> kStepFloors = {0.5, 0.7, 0.85, 0.95};

// The grey of a quiz country's fill on the world's maps (a pale yellow): a pixel this light or
// lighter takes the step's colour whole, a darker one (a border) as much darker.
constexpr int kFillGrey = 236;

}  // namespace

int recallStep(std::optional<double> recall) {
    if (!recall) return -1;
    int step = 0;
    for (const double floor : kStepFloors)
        if (*recall >= floor) ++step;
    return step;
}

QColor recallStepColour(int step) {
    static const std::array<QColor, kRecallSteps> colours = {
        QColor(215, 48, 39), QColor(245, 145, 50), QColor(240, 215, 60), QColor(140, 200, 90),
        QColor(30, 145, 70)};
    // Darker than the maps' own grey of land of no quiz country, so that the two differ.
    if (step < 0 || step >= kRecallSteps) return QColor(140, 140, 140);
    return colours[size_t(step)];
}

QString recallStepCaption(int step) {
    switch (step) {
        case 0:
            return QStringLiteral("50% 未満");
        case 1:
            return QStringLiteral("50〜70%");
        case 2:
            return QStringLiteral("70〜85%");
        case 3:
            return QStringLiteral("85〜95%");
        case 4:
            return QStringLiteral("95% 以上");
        default:
            return QStringLiteral("未出題");
    }
}

QImage tintedMap(const QImage& map, const rules::CountryIndex& index,
                 const QVector<QColor>& colourOf) {
    QImage out = map.convertToFormat(QImage::Format_RGB32);
    if (index.isNull() || out.isNull()) return out;
    // One lookup per number instead of a QColor per pixel.
    QVector<QRgb> colour(colourOf.size());
    QVector<bool> tinted(colourOf.size());
    for (qsizetype n = 0; n < colourOf.size(); ++n) {
        tinted[n] = n > 0 && colourOf[n].isValid();
        colour[n] = colourOf[n].rgb();
    }
    const int w = out.width(), h = out.height();
    const int iw = index.size().width(), ih = index.size().height();
    QVector<int> column(w);
    for (int x = 0; x < w; ++x) column[x] = int(qint64(x) * iw / w);
    for (int y = 0; y < h; ++y) {
        const int iy = int(qint64(y) * ih / h);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = index.countryAt(column[x], iy);
            if (n <= 0 || n >= colour.size() || !tinted[n]) continue;
            const int shade = std::min(kFillGrey, qGray(line[x]));
            const QRgb c = colour[n];
            line[x] = qRgb(qRed(c) * shade / kFillGrey, qGreen(c) * shade / kFillGrey,
                           qBlue(c) * shade / kFillGrey);
        }
    }
    return out;
}

}  // namespace grades
