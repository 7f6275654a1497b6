#pragma once

#include "core/errors/Errors.h"
#include "core/samples/Import.h"
#include "core/stats/Methods.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A share link's format: the page's own address with the data and the
// view in its fragment, which a browser never sends to a server. The fragment is
// "1." (the format's version) and, base64url, the zlib stream (its
// Adler-32 tells a damaged link) of a line of the view and the memo's text.

// The screen a link opens over the figure.
enum class TSharedScreen
{
    None,
    Comparison,
    WorkedExample,
};

// What a link holds: the memo's text, how it is imported and how it is seen.
struct TShared
{
    std::string Text; // the memo's, UTF-8
    int StartCol = 1;
    bool SkipMissing = false;
    // A table's fields as chosen and its groups to draw, by their place
    // among those offered; none for text that is no table.
    std::vector<Core::TFieldRole> Roles{};
    std::vector<std::size_t> Groups{};
    std::uint8_t Method = Core::StartMethod;
    bool Horizontal = false;
    bool FenceWhiskers = true;
    bool Captions = false;
    TSharedScreen Screen = TSharedScreen::None;
    int WorkedCol = 1; // with the worked example open
    std::uint8_t WorkedMethod = Core::StartMethod;
    friend bool operator==(const TShared&, const TShared&) = default;
};

// Where a link stops being one that every browser and a message can carry.
inline constexpr std::size_t MaxLinkLength = 65536;

// Why a link cannot be made or opened.
enum class TShareFault
{
    Damaged,         // not one this program made, or cut short or changed since
    Newer,           // of a later version of the format
    TooLarge,        // longer than MaxLinkLength
    DataTooLarge,    // the data to share make a link longer than MaxLinkLength
    BadBase,         // the address to put before the fragment has a fragment itself
    ContentTooLarge, // the data, made or opened, more than a memo holds
};

class TShareError : public Core::TWordedError
{
public:
    explicit TShareError(TShareFault Fault);
    std::string Text(Core::TLanguage Language) const override;
    const TShareFault Fault;
};

// Whether Base can be put before a link's fragment: it has none itself.
bool IsLinkBase(std::string_view Base);

// The link: Base (the page's address, without a fragment), "#" and the
// fragment of Shared; another Base: TShareError.
std::string ShareLink(std::string_view Base, const TShared& Shared);

// The content of a link's fragment (after the "#"); a link that is not
// whole, of a later version or too large: TShareError, and nothing read.
TShared ReadShareFragment(std::string_view Fragment);
