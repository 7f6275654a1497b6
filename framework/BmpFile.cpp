/*
 * Streams the image through QImageWriter into a QSaveFile; only commit() replaces the target, so a
 * throw before it discards the temporary file.
 */
#include "framework/BmpFile.h"

#include "framework/Errors.h"

#include <QImageWriter>
#include <QSaveFile>

void SaveBmpFile(const QImage& Bitmap, const QString& FileName)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TFileCreateError(FileName.toStdString());
    QImageWriter writer(&file, "bmp");
    if (!writer.write(Bitmap) || !file.commit())
        throw TFileCreateError(FileName.toStdString());
}
