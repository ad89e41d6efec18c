// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>

#include "core/paths.h"
#include "core/runtime_error.h"
#include "ui/error_guard.h"
#include "ui/whole_picture.h"

namespace ui {
namespace {

core::RuntimeError badPicture(const QString& path, const QString& reason) {
    return core::RuntimeError(
        core::kErrBadPicture,
        QStringLiteral("ピクチャが不正です: %1 (%2)").arg(QDir::toNativeSeparators(path), reason));
}

void requireFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        throw core::RuntimeError(
            core::kErrFileNotFound,
            QStringLiteral("ファイルが見つかりません: %1").arg(QDir::toNativeSeparators(path)));
    }
}

QImage readWhole(const QString& path) {
    requireFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw badPicture(path, file.errorString());
    QBuffer bytes;
    bytes.setData(file.readAll());
    // Qt draws what a file cut short holds and says nothing: half a flag would be shown.
    if (!isWholePicture(bytes.data()))
        throw badPicture(path, QStringLiteral("ファイルが途中で切れています"));
    // Told the format that the first bytes name, Qt's reader takes that decoder at once; left to
    // find it from the contents, it first loads every image plugin there is (SVG, ICO, …) to
    // ask each whether it knows the bytes. The decoder is the same either way.
    const QByteArray format = pictureFormat(bytes.data());
    QImageReader reader(&bytes, format);
    // Otherwise Qt still asks every plugin whether it would rather read the named format.
    if (!format.isEmpty()) reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull()) throw badPicture(path, reader.errorString());
    return image;
}

bool wantsTwiceSize() {
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
}

// The 2× picture, which must be exactly twice the 1× one: of another size it would push the
// controls that take a picture's size (flags, the certificate) out of the layout. The 1× file
// is read only as far as its size.
QPixmap twiceSizePicture(const QString& path, const QString& twice) {
    requireFile(path);
    QImageReader single(path);
    const QSize size = single.size();
    if (!size.isValid()) throw badPicture(path, single.errorString());
    const QImage image = readWhole(twice);
    if (image.size() != size * 2) {
        throw badPicture(twice,
                         QStringLiteral("%1×%2 ピクセルです。%3 の 2 倍の %4×%5 ではありません")
                             .arg(image.width())
                             .arg(image.height())
                             .arg(QFileInfo(path).fileName())
                             .arg(size.width() * 2)
                             .arg(size.height() * 2));
    }
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(2.0);
    return picture;
}

QPixmap loadPictureWithTwice(const QString& path, const QString& twice) {
    if (wantsTwiceSize() && QFileInfo(twice).isFile()) return twiceSizePicture(path, twice);
    return QPixmap::fromImage(readWhole(path));
}

}  // namespace

QString twiceSizeName(const QString& path) {
    const int slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash) return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QPixmap loadTwiceSizePicture(const QString& path) {
    return twiceSizePicture(path, twiceSizeName(path));
}

QPixmap loadTwiceSizeDataPicture(const QString& startDir, const QString& literal) {
    return twiceSizePicture(core::resolveDataPath(startDir, literal),
                            core::resolveDataPath(startDir, twiceSizeName(literal)));
}

QPixmap loadPicture(const QString& path) {
    return loadPictureWithTwice(path, twiceSizeName(path));
}

QPixmap loadDataPicture(const QString& startDir, const QString& literal) {
    const QString path = core::resolveDataPath(startDir, literal);
    if (!wantsTwiceSize()) return loadPictureWithTwice(path, QString());
    return loadPictureWithTwice(path, core::resolveDataPath(startDir, twiceSizeName(literal)));
}

// Without the map, a try would go on without its panel and its plane.
QPixmap loadDataMap(QWidget* parent, const QString& startDir, const QString& literal) {
    try {
        return loadDataPicture(startDir, literal);
    } catch (const core::RuntimeError& fault) {
        if (!wantsTwiceSize()) throw;
        // Thrown on when the 1× file fails too: then the map is lost whatever the 2× file is.
        const QPixmap single =
            QPixmap::fromImage(readWhole(core::resolveDataPath(startDir, literal)));
        guarded(parent, [&] { throw fault; });
        return single;
    }
}

QPixmap storedPicture(const QString& resource) {
    try {
        return loadPicture(resource);
    } catch (const core::RuntimeError&) {
        return QPixmap();
    }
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
    // The size is in logical pixels: a 200-pixel-wide picture with device pixel ratio 2 makes the
    // label 100 wide. An empty picture leaves the old size.
    if (!picture.isNull()) control->resize(picture.deviceIndependentSize().toSize());
}

}  // namespace ui
