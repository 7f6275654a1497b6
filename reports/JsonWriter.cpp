/*
 * Builds JSON text piece by piece: Separate runs before each bracket opened, key or value, and
 * decides from what the last call left whether a comma, space or line break goes first. The caller
 * must keep the order: in an object a Key and then its one value, and a Close for each Open.
 */
#include "reports/JsonWriter.h"

#include "reports/ReportText.h"

void TJsonWriter::Separate()
{
    if (AfterKey)
    {
        AfterKey = false;
        return;
    }
    if (Closing.empty())
        return;
    if (!Empty)
        Out += ',';
    if (Indent >= 0)
        Out += '\n' + std::string(std::size_t(Indent), ' ');
    else if (!Empty)
        Out += ' ';
    Empty = false;
    Indent = -1;
}

TJsonWriter& TJsonWriter::Open(char Bracket)
{
    Separate();
    Out += Bracket;
    Closing.push_back(Bracket == '{' ? '}' : ']');
    Empty = true;
    return *this;
}

TJsonWriter& TJsonWriter::Close()
{
    Out += Closing.back();
    Closing.pop_back();
    // What was closed is itself a member of the object or array around it, which is therefore not
    // empty.
    Empty = false;
    Indent = -1;
    return *this;
}

TJsonWriter& TJsonWriter::Key(std::string_view Name)
{
    Separate();
    Out += JsonString(std::string(Name)) + ": ";
    AfterKey = true;
    return *this;
}

TJsonWriter& TJsonWriter::Number(double Value)
{
    Separate();
    Out += ExactNumber(Value);
    return *this;
}

TJsonWriter& TJsonWriter::Integer(long long Value)
{
    Separate();
    Out += std::to_string(Value);
    return *this;
}

TJsonWriter& TJsonWriter::String(std::string_view Text)
{
    Separate();
    Out += JsonString(std::string(Text));
    return *this;
}

TJsonWriter& TJsonWriter::Null()
{
    Separate();
    Out += "null";
    return *this;
}

TJsonWriter& TJsonWriter::Break(int Indent)
{
    this->Indent = Indent;
    return *this;
}
