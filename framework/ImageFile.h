#pragma once

#include <QImage>

#include <string>

// Writes Image to FileName (the file system's bytes) in Format ("bmp": an
// uncompressed Windows BMP; "png"), whatever the name's extension, with
// SaveFile: the file is written whole or left as it was. An image without
// pixels, or any failure: TFileCreateError with FileName.
void SaveImageFile(const QImage& Image, const std::string& FileName, const char* Format);
