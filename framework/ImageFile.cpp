#include "framework/ImageFile.h"

#include "framework/Errors.h"

#include <QImageWriter>
#include <QSaveFile>

void SaveImageFile(const QImage& Image, const QString& FileName, const char* Format)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw TFileCreateError(FileName.toStdString());
    QImageWriter writer(&file, Format);
    if (!writer.write(Image) || !file.commit())
        throw TFileCreateError(FileName.toStdString());
}
