// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

#include "core/paths.h"
#include "core/runtime_error.h"

namespace ui {

QPixmap loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        throw core::RuntimeError(
            core::kErrFileNotFound,
            QStringLiteral("ファイルが見つかりません: %1").arg(QDir::toNativeSeparators(path)));
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        throw core::RuntimeError(core::kErrBadPicture,
                                 QStringLiteral("ピクチャが不正です: %1 (%2)")
                                     .arg(QDir::toNativeSeparators(path), reader.errorString()));
    }
    return QPixmap::fromImage(image);
}

QPixmap loadDataPicture(const QString& startDir, const QString& literal) {
    return loadPicture(core::resolveDataPath(startDir, literal));
}

void setPicture(QLabel* control, const QPixmap& picture) {
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setScaledContents(false);
    if (picture.isNull())
        control->clear();
    else
        control->setPixmap(picture);
}

void setPictureResizing(QLabel* control, const QPixmap& picture) {
    setPicture(control, picture);
    if (!picture.isNull()) control->resize(picture.deviceIndependentSize().toSize());
}

}  // namespace ui
