#include "core/samples/CutField.h"

#include "core/errors/Errors.h"

namespace Core
{

namespace
{

// The longest run a one-byte position counter can step over.

bool IsBlank(char C) { return C == '\t' || C == ' '; }
bool IsSeparator(char C) { return C == '\t' || C == '\n' || C == ' ' || C == ','; }

} // namespace

void CutFieldAt(std::string_view Line, std::size_t& At, std::string& Field)
{
    // The end of Line stands for the line-feed end mark; a line feed inside
    // Line is taken as that mark too.
    const std::size_t end = Line.size();
    std::size_t start = At;
    while (start < end && IsBlank(Line[start]))
        ++start;
    if (start - At > MaxFieldBytes)
        throw TIntOverflowError();
    if (start == end || Line[start] == '\n')
    {
        Field.clear();
        At = start;
        return;
    }
    Field.clear();
    std::size_t stop = start;
    if (Line[stop] == '"')
    {
        // A quote that is not doubled closes the field; without one, the
        // field runs to the end of the line. Neither byte of a Shift_JIS
        // character is ever a quote.
        for (++stop; stop < end; ++stop)
        {
            if (Line[stop] != '"')
                Field += Line[stop];
            else if (stop + 1 < end && Line[stop + 1] == '"')
                Field += Line[++stop];
            else
            {
                ++stop;
                break;
            }
        }
    }
    const std::size_t unquoted = stop;
    while (stop < end && !IsSeparator(Line[stop]))
        ++stop;
    Field.append(Line.substr(unquoted, stop - unquoted));
    std::size_t next = stop;
    while (next < end && Line[next] == ' ')
        ++next;
    if (next - start > MaxFieldBytes)
        throw TIntOverflowError();
    if (next < end && Line[next] == ',')
        ++next;
    At = next;
}

void CutField(std::string& Line, std::string& Field)
{
    std::size_t at = 0;
    CutFieldAt(Line, at, Field);
    Line.erase(0, at);
}

} // namespace Core
