#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Core
{

// The run-time errors that every command can raise. Each carries the exact
// message (UTF-8) that the error box shows. The core catches them only to
// leave things sound on the way out (the import orders the rows it read, a
// save removes its new file), and throws them on.
class TRunError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TRangeError : public TRunError
{
public:
    TRangeError();

protected:
    // The message, then on a line of its own what was out of range.
    explicit TRangeError(std::string_view Detail);
};

// The first line of a sample text has more fields than there are columns.
class TFieldCountError : public TRangeError
{
public:
    explicit TFieldCountError(int Fields);
    const int Fields;
};

// A sample text has more lines than a column has rows; Line (counted from
// 1) is the first line too many.
class TRowLimitError : public TRangeError
{
public:
    explicit TRowLimitError(int Line);
    const int Line;
};

class TIntOverflowError : public TRunError
{
public:
    TIntOverflowError();

protected:
    // The message, then on a line of its own what overflowed.
    explicit TIntOverflowError(std::string_view Detail);
};

// A field of a sample text, or the blanks before it, too long to cut; Line
// (counted from 1) is its line.
class TFieldLengthError : public TIntOverflowError
{
public:
    explicit TFieldLengthError(int Line);
    const int Line;
};

// Text that is not a number; Text is the whole offending field, in UTF-8.
class TConvertError : public TRunError
{
public:
    explicit TConvertError(std::string_view Text);
};

class TFloatOverflowError : public TRunError
{
public:
    TFloatOverflowError();
};

class TInvalidOpError : public TRunError
{
public:
    TInvalidOpError();
};

class TZeroDivideError : public TRunError
{
public:
    TZeroDivideError();
};

// What a file error's Errno holds for a file that exists but is no regular
// file (a FIFO, a device, a socket), which no errno names.
inline constexpr int NotRegularFile = -1;

// Errno (when known, else 0) says why: then a line of its own says it too.
class TFileOpenError : public TRunError
{
public:
    explicit TFileOpenError(std::string_view FileName, int Errno = 0);
    const std::string FileName;
    const int Errno;
};

class TFileCreateError : public TRunError
{
public:
    explicit TFileCreateError(std::string_view FileName, int Errno = 0);
    const std::string FileName;
    const int Errno;
};

// Puts Text in place of the one "%s" of Pattern. User text is never used as
// a format, so a "%" in a file name or a field stays what it is.
std::string Substitute(std::string_view Pattern, std::string_view Text);

} // namespace Core
