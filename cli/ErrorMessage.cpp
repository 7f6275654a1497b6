/*
 * Turns a caught exception into a message for standard error, with the program's own text in the
 * chosen language and the added detail in English. CliMessage builds the text according to the
 * kind of error, and PrintError escapes it and puts the program's name in front, so a caller
 * passes the result of the first to the second.
 */
#include "cli/ErrorMessage.h"

#include "reports/ErrorText.h"
#include "reports/ReportText.h"

#include <cstdio>
#include <cstring>

void PrintError(std::string_view Message) { std::fprintf(stderr, "quartaplot-cli: %s\n", Escaped(Message).c_str()); }

std::string CliMessage(const std::exception& Error, Core::TLanguage Language)
{
    using namespace Core;
    const auto* error = dynamic_cast<const TRunError*>(&Error);
    if (!error)
        return ErrorMessage(Error, Language);
    const auto reason = [](int Errno) {
        return std::string(": ") + (Errno == NotRegularFile ? "not a regular file" : std::strerror(Errno));
    };
    const TErrorValues& values = error->Values;
    switch (error->Kind)
    {
    case TError::FieldCount:
        return ErrorText(TRangeError(), Language) + ": line " + std::to_string(values.Line) + " has " +
               std::to_string(values.Number) +
               FillLimits(" fields, but there are %C columns (--columns chooses the fields to read)");
    case TError::RowLimit:
        return ErrorText(TRangeError(), Language) + ": line " + std::to_string(values.Number) +
               FillLimits(": a column holds at most %R rows");
    case TError::FieldLength:
        return ErrorText(TIntOverflowError(), Language) + ": line " + std::to_string(values.Number) +
               FillLimits(": a field, and the blanks before it, hold at most %B bytes each");
    case TError::Convert:
    case TError::NotText:
    {
        // One line: the field and where it is; what the file is, and how to
        // read it still.
        std::string text = ErrorText(*error, Language);
        if (const std::size_t at = text.find('\n'); at != std::string::npos)
            text.replace(at, 1, ": ");
        return text;
    }
    case TError::FileNotRestored:
    {
        // What failed, why, and where the old content is.
        const std::string text = ErrorText(*error, Language);
        // Keeps the first and the last line of the text with the reason between them; lines in the
        // middle are dropped.
        return text.substr(0, text.find('\n')) + reason(values.Errno) + ": " + text.substr(text.rfind('\n') + 1);
    }
    case TError::FileOpen:
    case TError::FileCreate:
        // With an Errno the error is rebuilt from its Text alone and the reason is added here; an
        // Errno of zero falls through to the plain text.
        if (values.Errno)
            return ErrorText(TRunError(error->Kind, {.Text = values.Text}), Language) + reason(values.Errno);
        [[fallthrough]];
    default:
        return ErrorText(*error, Language);
    }
}
