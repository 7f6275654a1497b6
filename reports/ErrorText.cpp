/*
 * Turns an exception into the message a user reads, in either language. ErrorBoxText calls
 * ErrorMessage, which sorts the exception by its dynamic type and passes run-time errors to
 * ErrorText. That takes a pattern from the tables, fills in the error's numbers, then the limits,
 * then its text, and last appends lines on the cause. The order matters: text from outside, such
 * as a file's name, goes in after the other placeholders, so a "%d" or "%M" within it stays as it
 * is.
 */
#include "reports/ErrorText.h"

#include "core/files/Workbook.h"
#include "core/samples/CutField.h"
#include "core/samples/SampleText.h"
#include "core/samples/SampleTypes.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <typeinfo>

using namespace Core;

namespace
{

// The kinds' texts; "%s" is the error's Text, "%d" its Number, "%L" its Line; the limits
// are filled in (FillLimits).
struct TErrorText
{
    TError Kind;
    TByLanguage<const char*> Text;
};

// ErrorText looks entries up by Kind, so their order is free. A pattern may hold %d and %L once
// each, as only the first is replaced, while a limit may be repeated. What %d counts depends on
// the kind: the fields for FieldCount, the line for RowLimit.
constexpr TErrorText Texts[] = {
    {TError::Range, {"範囲チェックエラー", "Range check error"}},
    {TError::FieldCount,
     {"範囲チェックエラー\n%L 行目に %d 個の欄: 読めるのは %C 列までです\n表の先頭に見出しの行 (欄の名前) "
      "があれば、読む欄を選べます",
      "Range check error\nLine %L has %d fields: at most %C columns are read\nWith a header line (the fields' names) "
      "above the table, the fields to read can be chosen"}},
    {TError::RowLimit,
     {"範囲チェックエラー\n%d 行目: 標本は %R 行までです",
      "Range check error\nLine %d: a sample holds at most %R rows"}},
    {TError::IntOverflow, {"整数のオーバーフロー", "Integer overflow"}},
    {TError::FieldLength,
     {"整数のオーバーフロー\n%d 行目: 欄とその前の空白はそれぞれ %B バイトまでです",
      "Integer overflow\nLine %d: a field, and the blanks before it, hold at most %B bytes each"}},
    {TError::Convert, {"'%s' は浮動小数点数ではありません", "'%s' is not a valid floating point value"}},
    {TError::FloatOverflow, {"浮動小数点数のオーバーフロー", "Floating point overflow"}},
    {TError::FloatUnderflow, {"浮動小数点数のアンダーフロー", "Floating point underflow"}},
    {TError::InvalidOp, {"不正な浮動小数点数演算命令", "Invalid floating point operation"}},
    {TError::ZeroDivide, {"0 による浮動小数点数除算", "Floating point division by zero"}},
    {TError::FileOpen, {"ファイル %s は開けません", "Cannot open file %s"}},
    {TError::FileCreate, {"ファイル %s を作成できません", "Cannot create file %s"}},
    {TError::FileNotRestored,
     {"ファイル %s を書き換えられず、元の内容にも戻せませんでした",
      "File %s could not be written, nor its old content put back"}},
    {TError::FileTooLarge, {"ファイル %s は %M MiB を超えています", "File %s is larger than %M MiB"}},
    {TError::NotText, {"", ""}}, // by the file's kind (NotTextTexts)
    {TError::EmptyFile, {"ファイル %s は空です", "File %s is empty"}},
    {TError::OutOfMemory, {"メモリが足りません", "Out of memory"}},
};

// In TFileKind's order, and how to read it still.
constexpr TByLanguage<const char*> NotTextTexts[] = {
    {"ファイル %s はテキストではありません", "File %s is not text"},
    {"ファイル %s は古い形式の Excel ブック (.xls) です", "File %s is an old Excel workbook (.xls)"},
    {"ファイル %s は zip 書庫で、ブック (.xlsx, .ods) ではありません",
     "File %s is a zip archive, not a workbook (.xlsx, .ods)"},
    {"ファイル %s は画像です", "File %s is a picture"},
    {"ファイル %s は PDF 文書です", "File %s is a PDF document"},
    {"ファイル %s のブックは壊れているか、読めない形式です",
     "The workbook in file %s is damaged or of a kind that cannot be read"},
    {"ファイル %s のブックは大きすぎます: 読めるのは、ファイルが %W MiB まで、展開した中身 (XML) が %X MiB "
     "まで、シートが %T 枚までのブックです",
     "The workbook in file %s is too large: workbooks of up to %W MiB, unpacked (XML) up to %X MiB, with up to "
     "%T sheets are read"},
};
constexpr TByLanguage<const char*> SaveAsCsv{
    "表計算ソフトで開いて CSV (コンマ区切り) か .xlsx で保存し、それを開いてください",
    "Open it in a spreadsheet program, save it as CSV (comma delimited) or .xlsx, and open that"};

// Why a file cannot be opened or created, as the user can act on it, or
// nothing when the reason is not known.
std::string Reason(int Errno, bool Create, TLanguage Language)
{
    const bool english = Language == TLanguage::English;
    switch (Errno)
    {
    // No error number was recorded, so ErrorText adds no line.
    case 0:
        return {};
    case NotRegularFile:
        return english ? "It is not a regular file" : "通常のファイルではありません";
    case ENOENT:
        // Creating a file makes the file itself, so what is missing can only be a folder on its
        // path.
        if (Create)
            return english ? "There is no such folder" : "フォルダーがありません";
        return english ? "There is no such file" : "そのようなファイルはありません";
    case ENOTDIR:
        return english ? "A part of the path is not a folder" : "パスの途中にフォルダーでないものがあります";
    case EACCES:
    case EPERM:
    case EROFS:
        if (Create)
            return english ? "Writing there is not permitted" : "書き込みが許可されていません";
        return english ? "Reading it is not permitted" : "読む権限がありません";
    case EISDIR:
        return english ? "It is a folder" : "フォルダーです";
    case ENOSPC:
    case EDQUOT:
        return english ? "The disk is full" : "ディスクがいっぱいです";
    case ELOOP:
        return english ? "Too many links, or a loop of links" : "リンクが多すぎるか、ループしています";
    default:
        // The C library's wording, in its own locale whatever Language is.
        return std::strerror(Errno);
    }
}

} // namespace

std::string ErrorText(const TRunError& Error, TLanguage Language)
{
    std::string text;
    // A kind without an entry leaves text empty.
    for (const TErrorText& entry : Texts)
        if (entry.Kind == Error.Kind)
            text = entry.Text[LanguageIndex(Language)];
    if (Error.Kind == TError::Convert && Error.Values.Line > 0)
        text += Language == TLanguage::English ? "\nLine %L, field %d" : "\n%L 行目の %d 番目の欄";
    if (Error.Kind == TError::NotText)
    {
        // Number is the index into NotTextTexts. One outside 1 to 6 falls back to entry 0, the
        // plain "is not text": 3 picks the picture's text, 7 picks entry 0.
        const int kind =
            Error.Values.Number > 0 && Error.Values.Number < int(std::size(NotTextTexts)) ? Error.Values.Number : 0;
        text = std::string(NotTextTexts[kind][LanguageIndex(Language)]) + "\n" + SaveAsCsv[LanguageIndex(Language)];
    }
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(Error.Values.Number));
    if (const auto at = text.find("%L"); at != std::string::npos)
        text.replace(at, 2, std::to_string(Error.Values.Line));
    text = Substitute(FillLimits(text), Error.Values.Text);
    const bool create = Error.Kind == TError::FileCreate || Error.Kind == TError::FileNotRestored;
    if (create || Error.Kind == TError::FileOpen)
        if (const std::string reason = Reason(Error.Values.Errno, create, Language); !reason.empty())
            text += "\n" + reason;
    // Detail says where the old content was kept; empty means it is lost. Substitute works on this
    // added line alone, so a "%s" in the file's name above is not touched.
    if (Error.Kind == TError::FileNotRestored)
        text += Error.Values.Detail.empty()
                    ? (Language == TLanguage::English ? "\nIts old content is lost" : "\n元の内容は失われました")
                    : Substitute(Language == TLanguage::English ? "\nIts old content is kept in %s"
                                                                : "\n元の内容を %s に残しました",
                                 Error.Values.Detail);
    return text;
}

std::string ErrorMessage(const std::exception& Error, TLanguage Language)
{
    if (const auto* run = dynamic_cast<const TRunError*>(&Error))
        return ErrorText(*run, Language);
    if (const auto* worded = dynamic_cast<const TWordedError*>(&Error))
        return worded->Text(Language);
    // The standard library's own errors name its internals
    // ("basic_string::_M_create"): a string or a vector that could not
    // grow is memory that ran out; anything else is a fault of ours. Only a
    // plain runtime_error carries a message written for the user.
    if (dynamic_cast<const std::bad_alloc*>(&Error) || dynamic_cast<const std::length_error*>(&Error))
        return ErrorText(TRunError(TError::OutOfMemory), Language);
    // typeid compares the exact type, so a class derived from runtime_error, such as
    // std::system_error, counts as internal here, where a dynamic_cast would let it through. Code
    // that words a message for the user must therefore throw std::runtime_error itself; its text
    // is shown as it stands, whatever Language is.
    if (typeid(Error) != typeid(std::runtime_error))
        return Language == TLanguage::English ? "Internal error: the command stopped"
                                              : "内部エラーのため、操作を中止しました";
    return Error.what();
}

// For example, "Out of memory" gets a full stop, but a message that ends in ")" does not, as ")"
// (0x29) sorts before "." (0x2E). The cast to unsigned char matters where char is signed: a UTF-8
// byte from 0x80 up would be negative there and sort before ".".
std::string ErrorBoxText(const std::exception& Error, TLanguage Language)
{
    std::string message = ErrorMessage(Error, Language);
    // Any byte of a character beyond ASCII sorts after "." too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

std::string FillLimits(std::string Text)
{
    // Shifting right by 20 turns bytes into whole MiB, rounding down: 3145728 gives 3.
    const std::pair<const char*, std::size_t> limits[] = {{"%C", ColumnCount},
                                                          {"%R", MaxRows},
                                                          {"%B", MaxFieldBytes},
                                                          {"%M", MaxSampleTextBytes >> 20},
                                                          {"%W", MaxWorkbookBytes >> 20},
                                                          {"%X", MaxWorkbookXmlBytes >> 20},
                                                          {"%T", MaxWorkbookSheets}};
    // Each search starts again from the front, and it ends because the digits put in never contain
    // a token.
    for (const auto& [token, limit] : limits)
        for (std::size_t at; (at = Text.find(token)) != std::string::npos;)
            Text.replace(at, 2, std::to_string(limit));
    return Text;
}
