#pragma once

#include "core/text/Language.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Core
{

// What went wrong. An error carries its kind and the values its message
// names; the window, the CLI and the print write the message
// (reports/ErrorText.h), in their language.
enum class TError
{
    Range,
    FieldCount, // Number: the fields of the table's first line, more than there are columns; Line: its number
    RowLimit,   // Number: the first line (from 1) beyond a column's rows
    IntOverflow,
    FieldLength, // Number: the line (from 1) of a field, or its blanks, too long to cut
    Convert,     // Text: the whole field that is not a number (UTF-8); Line and Number: where, when known
    FloatOverflow,
    FloatUnderflow, // a quotient beyond a double because its divisor was too small for one
    InvalidOp,
    ZeroDivide,
    FileOpen,        // Text: the file name; Errno: why, when known
    FileCreate,      // the same
    FileNotRestored, // a file rewritten in place that could be neither written nor put back: Text: the file
                     // name; Errno: why; Detail: where its old bytes are kept, or empty when they are lost
    FileTooLarge,    // Text: the file name
    NotText,         // Text: the file name; Number: what it is instead (TFileKind)
    EmptyFile,       // Text: the file name
    OutOfMemory,
};

// What a file that is no text is.
enum class TFileKind
{
    Binary,
    OldWorkbook, // a spreadsheet's binary workbook (.xls)
    Archive,     // a zip archive that is no workbook
    Picture,     // PNG, JPEG, GIF
    Pdf,
    DamagedWorkbook, // a workbook whose parts cannot be read
    LargeWorkbook,   // a workbook beyond what is read of one (core/files/Workbook.h)
};

// What an Errno of a file error holds for a file that exists but is no
// regular file (a FIFO, a device, a socket), which no errno names.
inline constexpr int NotRegularFile = -1;

// The values an error's message names, as its kind says.
struct TErrorValues
{
    std::string Text{};
    int Number = 0;
    int Errno = 0;
    std::string Detail{};
    int Line = 0;
};

// The run-time errors that every command can raise. The core catches them
// only to leave things sound on the way out (the import orders the rows it
// read, a save removes its new file), and throws them on. what() names the
// kind for a developer, not for the user.
class TRunError : public std::runtime_error
{
public:
    explicit TRunError(TError Kind, TErrorValues Values = {});

    const TError Kind;
    const TErrorValues Values;
};

class TRangeError : public TRunError
{
public:
    TRangeError() : TRunError(TError::Range) {}

protected:
    using TRunError::TRunError;
};

class TFieldCountError : public TRangeError
{
public:
    TFieldCountError(int Fields, int Line) : TRangeError(TError::FieldCount, {.Number = Fields, .Line = Line}) {}
};

class TRowLimitError : public TRangeError
{
public:
    explicit TRowLimitError(int Line) : TRangeError(TError::RowLimit, {.Number = Line}) {}
};

class TIntOverflowError : public TRunError
{
public:
    TIntOverflowError() : TRunError(TError::IntOverflow) {}

protected:
    using TRunError::TRunError;
};

class TFieldLengthError : public TIntOverflowError
{
public:
    explicit TFieldLengthError(int Line) : TIntOverflowError(TError::FieldLength, {.Number = Line}) {}
};

class TConvertError : public TRunError
{
public:
    explicit TConvertError(std::string_view Text) : TRunError(TError::Convert, {.Text = std::string(Text)}) {}
    // The field Field (from 1) of line Line (from 1) of an import.
    TConvertError(std::string_view Text, int Line, int Field)
        : TRunError(TError::Convert, {.Text = std::string(Text), .Number = Field, .Line = Line})
    {
    }
};

class TFloatOverflowError : public TRunError
{
public:
    TFloatOverflowError() : TRunError(TError::FloatOverflow) {}
};

class TFloatUnderflowError : public TRunError
{
public:
    TFloatUnderflowError() : TRunError(TError::FloatUnderflow) {}
};

class TInvalidOpError : public TRunError
{
public:
    TInvalidOpError() : TRunError(TError::InvalidOp) {}
};

class TZeroDivideError : public TRunError
{
public:
    TZeroDivideError() : TRunError(TError::ZeroDivide) {}
};

// Errno (when known, else 0) says why.
class TFileOpenError : public TRunError
{
public:
    explicit TFileOpenError(std::string_view FileName, int Errno = 0)
        : TRunError(TError::FileOpen, {.Text = std::string(FileName), .Errno = Errno})
    {
    }
};

class TFileCreateError : public TRunError
{
public:
    explicit TFileCreateError(std::string_view FileName, int Errno = 0)
        : TRunError(TError::FileCreate, {.Text = std::string(FileName), .Errno = Errno})
    {
    }
};

class TFileNotRestoredError : public TRunError
{
public:
    TFileNotRestoredError(std::string_view FileName, int Errno, std::string Kept)
        : TRunError(TError::FileNotRestored, {.Text = std::string(FileName), .Errno = Errno, .Detail = std::move(Kept)})
    {
    }
};

// A file that is no text, nor a workbook that can be read.
class TNotTextError : public TRunError
{
public:
    TNotTextError(std::string_view FileName, TFileKind Kind)
        : TRunError(TError::NotText, {.Text = std::string(FileName), .Number = int(Kind)})
    {
    }
};

// An error of a library above the core (the figure, the window's print),
// whose kinds the core does not know: it words its own message.
class TWordedError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    virtual std::string Text(TLanguage Language) const = 0;
};

// Puts Text in place of the one "%s" of Pattern. User text is never used as
// a format, so a "%" in a file name or a field stays what it is.
std::string Substitute(std::string_view Pattern, std::string_view Text);

} // namespace Core
