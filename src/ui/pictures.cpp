// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>

#include "core/paths.h"
#include "core/runtime_error.h"
#include "ui/whole_picture.h"

namespace ui {

QPixmap loadPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        throw core::RuntimeError(
            core::kErrFileNotFound,
            QStringLiteral("ファイルが見つかりません: %1").arg(QDir::toNativeSeparators(path)));
    }
    const auto badPicture = [&path](const QString& reason) {
        return core::RuntimeError(core::kErrBadPicture,
                                  QStringLiteral("ピクチャが不正です: %1 (%2)")
                                      .arg(QDir::toNativeSeparators(path), reason));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw badPicture(file.errorString());
    QBuffer bytes;
    bytes.setData(file.readAll());
    // Qt draws what a file cut short holds and says nothing: half a flag would be shown.
    if (!isWholePicture(bytes.data()))
        throw badPicture(QStringLiteral("ファイルが途中で切れています"));
    QImageReader reader(&bytes);
    const QImage image = reader.read();
    if (image.isNull()) throw badPicture(reader.errorString());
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
