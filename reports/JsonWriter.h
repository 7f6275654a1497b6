#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes the JSON of the reports as they lay it out: the members of an
// object or array separated by ", ", or by a line break and an indent where
// the report asks for one (Break), so that a person can read it too.
// Numbers are in their shortest form that reads back exactly, strings as
// JsonString writes them.
class TJsonWriter
{
public:
    // An object ('{') or an array ('['), up to its Close.
    TJsonWriter& Open(char Bracket);
    TJsonWriter& Close();
    // An object's member: its name, then its value.
    TJsonWriter& Key(std::string_view Name);
    TJsonWriter& Number(double Value);
    TJsonWriter& Integer(long long Value);
    TJsonWriter& String(std::string_view Text);
    TJsonWriter& Null();
    // The value, or null where it is not Known.
    TJsonWriter& NumberOrNull(bool Known, double Value) { return Known ? Number(Value) : Null(); }
    // The next member starts a line of its own, after Indent spaces.
    TJsonWriter& Break(int Indent);

    // The JSON written, with a line break at its end.
    std::string Text() const { return Out + '\n'; }

private:
    // Before a member: the separator from the one before, or the line
    // break before the first.
    void Separate();

    std::string Out;
    std::vector<char> Closing; // of each open object or array
    bool Empty = true;         // the innermost has no member yet
    int Indent = -1;           // of the next member on a line of its own, else -1
    bool AfterKey = false;     // a value comes next, with no separator
};
