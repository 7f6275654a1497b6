// Any bytes as quartaplot-cli's arguments (separated by NUL): the options
// are either refused or hold only what the usage allows, and every argument
// comes out of the message escaping without a control character.

#include "cli/CliOptions.h"
#include "cli/ErrorMessage.h"
#include "reports/ReportText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace Core;

namespace
{

// C1 controls are looked for in their UTF-8 form, C2 80 to C2 9F. A byte of 80 to 9F after another
// lead byte is an ordinary part of a character, as in E3 81 82, and does not count.
bool HasControl(const std::string& Text)
{
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(Text[i]);
        // A C2 that ends the text is compared with 0, so it is not taken for half of a control.
        const auto next = i + 1 < Text.size() ? static_cast<unsigned char>(Text[i + 1]) : 0;
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    std::vector<std::string> arguments{"quartaplot-cli"};
    std::string current;
    for (std::size_t i = 0; i < Size; ++i)
    {
        // Two NULs in a row give an empty argument, because the exchange leaves current empty.
        if (Data[i] == 0)
            arguments.push_back(std::exchange(current, {}));
        else
            current += static_cast<char>(Data[i]);
    }
    arguments.push_back(current);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        // argv points into the strings of arguments, so that vector must not grow from here on.
        argv.push_back(argument.data());
        if (HasControl(Escaped(argument)))
            std::abort();
    }
    argv.push_back(nullptr);

    const std::optional<TOptions> options = ParseOptions(static_cast<int>(arguments.size()), argv.data());
    if (!options)
        return 0;
    const bool render = options->Command == TCommand::Render;
    const bool explain = options->Command == TCommand::Explain;
    const bool link = options->Command == TCommand::Link;
    const bool figure = render || link;
    const bool textReport = options->Report == TReportFormat::Text || options->Report == TReportFormat::Json;
    const std::string& qr = options->Qr;
    // A comparison with empty() ties an option to its command both ways: render without an output
    // aborts (true == true), and so does an output with another command (false == false). Method 0
    // passes only where no figure is made, and Column 0 passes for each command, but another
    // column only for explain.
    if (options->Method > MethodCount || (figure && options->Method == 0) || options->StartCol < 1 ||
        options->StartCol > ColumnCount || render == options->Output.empty() ||
        (figure && options->Report != TReportFormat::Table) ||
        (!figure && (options->Horizontal || options->MinMaxWhiskers)) || (explain && !textReport) ||
        (!explain && options->Report == TReportFormat::Text) || options->Column < 0 || options->Column > ColumnCount ||
        (!explain && options->Column != 0) || link == options->Base.empty() ||
        options->Base.find('#') != std::string::npos || (!link && (options->Comparison || !qr.empty())) ||
        options->WorkedExample < 0 || options->WorkedExample > ColumnCount || (!link && options->WorkedExample) ||
        (options->Comparison && options->WorkedExample) ||
        (!qr.empty() && !qr.ends_with(".png") && !qr.ends_with(".svg")))
        std::abort();
    return 0;
}
