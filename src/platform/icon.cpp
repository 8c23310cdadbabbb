#include "platform/icon.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QtEndian>

namespace platform {

namespace {

constexpr qsizetype kHeaderSize = 6;
constexpr qsizetype kEntrySize = 16;
constexpr qsizetype kBitmapHeaderSize = 40;

quint16 u16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// One image of the file, when it is an uncompressed 32-bit bitmap: its header, then bottom-up
// rows of blue, green, red, alpha, then the transparency mask, unused when there is alpha.
QImage decodeImage(QByteArrayView image, int width, int height)
{
    if (image.size() < kBitmapHeaderSize)
        return {};
    const QByteArray header = image.first(kBitmapHeaderSize).toByteArray();
    const auto bitmapWidth = static_cast<qint32>(u32(header, 4));
    const auto bitmapHeight = static_cast<qint32>(u32(header, 8)); // the image and its mask
    const quint16 bitCount = u16(header, 14);
    const quint32 compression = u32(header, 16);
    if (u32(header, 0) != kBitmapHeaderSize || bitCount != 32 || compression != 0 ||
        bitmapWidth != width || bitmapHeight != 2 * height)
        return {};
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (image.size() < kBitmapHeaderSize + rowBytes * height)
        return {};
    QImage result(width, height, QImage::Format_ARGB32);
    const char *rows = image.constData() + kBitmapHeaderSize;
    for (int y = 0; y < height; ++y) {
        const char *row = rows + rowBytes * (height - 1 - y);
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qFromLittleEndian<quint32>(row + qsizetype(4) * x); // 0xAARRGGBB
    }
    return result;
}

} // namespace

QIcon ReadIcon(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.size() < kHeaderSize || u16(data, 0) != 0 || u16(data, 2) != 1)
        return QIcon(path);
    const int count = u16(data, 4);
    if (data.size() < kHeaderSize + kEntrySize * count)
        return QIcon(path);

    // The image with the most bits per pixel of every size, as Qt's reader keeps for an icon.
    struct Best
    {
        int bitCount = -1;
        qsizetype offset = 0;
        qsizetype size = 0;
    };
    QMap<int, Best> best; // by width (the images are square)
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kHeaderSize + kEntrySize * i;
        const int width = quint8(data[entry]) ? quint8(data[entry]) : 256;
        const int height = quint8(data[entry + 1]) ? quint8(data[entry + 1]) : 256;
        const int bitCount = u16(data, entry + 6);
        const qsizetype size = u32(data, entry + 8);
        const qsizetype offset = u32(data, entry + 12);
        if (width != height || offset > data.size() || size > data.size() - offset)
            return QIcon(path);
        if (bitCount > best[width].bitCount)
            best[width] = {bitCount, offset, size};
    }

    QIcon icon;
    for (auto it = best.cbegin(); it != best.cend(); ++it) {
        const QImage image = decodeImage(QByteArrayView(data.constData() + it->offset, it->size),
                                         it.key(), it.key());
        if (image.isNull())
            return QIcon(path); // another kind of image (PNG, palette): the toolkit reads it
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace platform
