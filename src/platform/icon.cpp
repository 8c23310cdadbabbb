#include "platform/icon.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QtEndian>

namespace platform {

namespace {

constexpr qsizetype kBitmapHeaderSize = 40;

// One image of the file, when it is an uncompressed 32-bit bitmap: its header, then bottom-up
// rows of blue, green, red, alpha, then the transparency mask, unused when there is alpha.
QImage decodeImage(QByteArrayView image, int width, int height)
{
    // Little-endian fields; QDataStream reads them and says when the data ran out.
    QDataStream header(QByteArray::fromRawData(image.data(), image.size()));
    header.setByteOrder(QDataStream::LittleEndian);
    quint32 headerSize = 0;
    qint32 bitmapWidth = 0;
    qint32 bitmapHeight = 0; // the image and its mask
    quint16 planes = 0;
    quint16 bitCount = 0;
    quint32 compression = 0;
    header >> headerSize >> bitmapWidth >> bitmapHeight >> planes >> bitCount >> compression;
    if (header.status() != QDataStream::Ok || headerSize != kBitmapHeaderSize || bitCount != 32 ||
        compression != 0 || bitmapWidth != width || bitmapHeight != 2 * height)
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

QIcon readIcon(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 reserved = 1;
    quint16 type = 0;
    quint16 count = 0;
    in >> reserved >> type >> count;
    if (in.status() != QDataStream::Ok || reserved != 0 || type != 1)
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
        quint8 entryWidth = 0;
        quint8 entryHeight = 0;
        quint8 colours = 0;
        quint8 zero = 0;
        quint16 entryPlanes = 0;
        quint16 bitCount = 0;
        quint32 size = 0;
        quint32 offset = 0;
        in >> entryWidth >> entryHeight >> colours >> zero >> entryPlanes >> bitCount >> size >>
            offset;
        const int width = entryWidth ? entryWidth : 256;
        const int height = entryHeight ? entryHeight : 256;
        if (in.status() != QDataStream::Ok || width != height || offset > quint32(data.size()) ||
            size > quint32(data.size()) - offset)
            return QIcon(path);
        if (bitCount > best[width].bitCount)
            best[width] = {bitCount, qsizetype(offset), qsizetype(size)};
    }

    QIcon icon;
    for (auto it = best.cbegin(); it != best.cend(); ++it) {
        const QImage image =
            decodeImage(QByteArrayView(data).sliced(it->offset, it->size), it.key(), it.key());
        if (image.isNull())
            return QIcon(path); // another kind of image (PNG, palette): the toolkit reads it
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace platform
