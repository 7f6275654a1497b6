#include "framework/ImageFile.h"

#include "framework/Errors.h"
#include "framework/SaveFile.h"

#include <QBuffer>
#include <QImageWriter>

void SaveImageFile(const QImage& Image, const std::string& FileName, const char* Format)
{
    // Encoded in memory first: Qt's QSaveFile takes names as UTF-8 text and
    // its commit() can report success when its last write failed.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, Format).write(Image)) // fails on an image without pixels
        throw TFileCreateError(FileName);
    SaveFile(FileName, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
