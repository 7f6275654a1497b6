#pragma once

#include <QImage>
#include <QString>

// Writes Bitmap to FileName as an uncompressed Windows BMP, whatever the
// name's extension. The file is written beside the target and then moved
// over it, so a failed save leaves an existing file as it was. Any failure:
// TFileCreateError with FileName.
void SaveBmpFile(const QImage& Bitmap, const QString& FileName);
