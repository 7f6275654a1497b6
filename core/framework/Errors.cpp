/*
 * Builds the messages of the run-time errors: a fixed first line, and for some a second line with
 * the detail. The derived range and overflow errors hand their detail to a protected constructor
 * of their base, so a handler for the base still gets the full text. File errors put the name in
 * through Substitute, append what Reason makes of the errno, and keep both as fields.
 */
#include "core/framework/Errors.h"

#include <cerrno>
#include <cstring>

namespace Core
{

std::string Substitute(std::string_view Pattern, std::string_view Text)
{
    std::string result(Pattern);
    // Only the first %s is replaced and the result is not searched again, so a %s inside Text
    // stays as it is. A pattern without one comes back unchanged.
    if (const auto at = result.find("%s"); at != std::string::npos)
        result.replace(at, 2, Text);
    return result;
}

TRangeError::TRangeError() : TRunError("範囲チェックエラー") {}

TRangeError::TRangeError(std::string_view Detail) : TRunError("範囲チェックエラー\n" + std::string(Detail)) {}

TFieldCountError::TFieldCountError(int Fields)
    : TRangeError("1 行目に " + std::to_string(Fields) + " 個の欄: 読めるのは 4 列までです"), Fields(Fields)
{
}

TRowLimitError::TRowLimitError(int Line)
    : TRangeError(std::to_string(Line) + " 行目: 標本は 255 行までです"), Line(Line)
{
}

TIntOverflowError::TIntOverflowError() : TRunError("整数のオーバーフロー") {}

TIntOverflowError::TIntOverflowError(std::string_view Detail)
    : TRunError("整数のオーバーフロー\n" + std::string(Detail))
{
}

TFieldLengthError::TFieldLengthError(int Line)
    : TIntOverflowError(std::to_string(Line) + " 行目: 欄とその前の空白はそれぞれ 254 バイトまでです"), Line(Line)
{
}

TConvertError::TConvertError(std::string_view Text) : TRunError(Substitute("'%s' は浮動小数点数ではありません", Text))
{
}

TFloatOverflowError::TFloatOverflowError() : TRunError("浮動小数点数のオーバーフロー") {}

TInvalidOpError::TInvalidOpError() : TRunError("不正な浮動小数点数演算命令") {}

TZeroDivideError::TZeroDivideError() : TRunError("0 による浮動小数点数除算") {}

namespace
{

// Why a file cannot be opened or created, as the user can act on it: a line
// after the message, or nothing when the reason is not known.
std::string Reason(int Errno, bool Create)
{
    // A reason brings its own line break, so the empty one for 0 leaves the message a single line.
    // Create picks the wording where one errno means different things: ENOENT is a missing folder
    // when creating, a missing file when opening.
    switch (Errno)
    {
    case 0:
        return {};
    case NotRegularFile:
        return "\n通常のファイルではありません";
    case ENOENT:
        return Create ? "\nフォルダーがありません" : "\nそのようなファイルはありません";
    case ENOTDIR:
        return "\nパスの途中にフォルダーでないものがあります";
    case EACCES:
    case EPERM:
    case EROFS:
        return Create ? "\n書き込みが許可されていません" : "\n読む権限がありません";
    case EISDIR:
        return "\nフォルダーです";
    case ENOSPC:
    case EDQUOT:
        return "\nディスクがいっぱいです";
    case ELOOP:
        return "\nリンクが多すぎるか、ループしています";
    default:
        return "\n" + std::string(std::strerror(Errno));
    }
}

} // namespace

TFileOpenError::TFileOpenError(std::string_view FileName, int Errno)
    : TRunError(Substitute("ファイル %s は開けません", FileName) + Reason(Errno, false)), FileName(FileName),
      Errno(Errno)
{
}

TFileCreateError::TFileCreateError(std::string_view FileName, int Errno)
    : TRunError(Substitute("ファイル %s を作成できません", FileName) + Reason(Errno, true)), FileName(FileName),
      Errno(Errno)
{
}

} // namespace Core
