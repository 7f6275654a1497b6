#include "framework/Errors.h"

namespace Core
{

std::string Substitute(std::string_view Pattern, std::string_view Text)
{
    std::string result(Pattern);
    if (const auto at = result.find("%s"); at != std::string::npos)
        result.replace(at, 2, Text);
    return result;
}

TRangeError::TRangeError() : TRunError("範囲チェックエラー") {}

TIntOverflowError::TIntOverflowError() : TRunError("整数のオーバーフロー") {}

TConvertError::TConvertError(std::string_view Text) : TRunError(Substitute("'%s' は浮動小数点数ではありません", Text))
{
}

TFloatOverflowError::TFloatOverflowError() : TRunError("浮動小数点数のオーバーフロー") {}

TInvalidOpError::TInvalidOpError() : TRunError("不正な浮動小数点数演算命令") {}

TZeroDivideError::TZeroDivideError() : TRunError("0 による浮動小数点数除算") {}

TFileOpenError::TFileOpenError(std::string_view FileName) : TRunError(Substitute("ファイル %s は開けません", FileName))
{
}

TFileCreateError::TFileCreateError(std::string_view FileName)
    : TRunError(Substitute("ファイル %s を作成できません", FileName))
{
}

} // namespace Core
