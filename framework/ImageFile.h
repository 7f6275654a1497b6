#pragma once

#include <QImage>
#include <QString>

// Writes Image to FileName in Format ("bmp": an uncompressed Windows BMP;
// "png"), whatever the name's extension. The file is written beside the
// target and then moved over it, so a failed save leaves an existing file as
// it was. Any failure: TFileCreateError with FileName.
void SaveImageFile(const QImage& Image, const QString& FileName, const char* Format);
