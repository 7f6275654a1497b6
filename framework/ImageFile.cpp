#include "framework/ImageFile.h"

#include "framework/Errors.h"
#include "framework/ImageEncode.h"
#include "framework/SaveFile.h"

void SaveImageFile(const TBitmap& Image, const std::string& FileName, TImageFormat Format)
{
    if (Image.Width == 0 || Image.Height == 0)
        throw TFileCreateError(FileName);
    SaveFile(FileName, Format == TImageFormat::Png ? EncodePng(Image) : EncodeBmp(Image));
}
