// Any bytes as what a share link holds, the view's line and the memo's text
// (made into a link by the program's own writer), or, after a first byte
// 0xFF, as a link's fragment itself: a link is refused with its fault or
// read, and what is read makes the same link again and opens in a
// document, whose import may stop only with a run-time error.

#include "core/errors/Errors.h"
#include "document/ShareLink.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Core;

namespace
{

// Content as a link's fragment holds it: zlib's stream in base64url.
std::string FragmentOf(const std::string& Content)
{
    uLongf size = compressBound(uLong(Content.size()));
    std::string stream(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(Content.data()),
                  uLong(Content.size()), 1) != Z_OK)
        std::abort();
    stream.resize(size);
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string fragment = "1.";
    for (std::size_t i = 0; i < stream.size(); i += 3)
    {
        std::uint32_t bits = std::uint32_t(std::uint8_t(stream[i])) << 16;
        const std::size_t left = std::min<std::size_t>(3, stream.size() - i);
        for (std::size_t j = 1; j < left; ++j)
            bits |= std::uint32_t(std::uint8_t(stream[i + j])) << (16 - 8 * j);
        for (std::size_t j = 0; j <= left; ++j)
            fragment += Alphabet[bits >> (18 - 6 * j) & 63];
    }
    return fragment;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string input(reinterpret_cast<const char*>(Data), Size);
    const std::string fragment = !input.empty() && input[0] == '\xFF' ? input.substr(1) : FragmentOf(input);
    TShared shared;
    try
    {
        shared = ReadShareFragment(fragment);
    }
    catch (const TShareError&)
    {
        return 0;
    }
    if (!(ReadShareFragment(ShareLink("http://a/", shared).substr(10)) == shared))
        std::abort();
    const auto document = std::make_unique<TDocument>();
    TTable table;
    TNullGrid grid;
    try
    {
        OpenShared(shared, *document, table, grid);
    }
    catch (const TShareError&)
    {
    }
    catch (const TRunError&)
    {
    }
    return 0;
}
