#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class TImageFormat
{
    Bmp, // an uncompressed 24-bit Windows BMP
    Png,
    Svg,
    Pdf,
};

// The format that a file name's extension names (".bmp", ".png", ".svg",
// ".pdf", in any case), or nothing.
inline std::optional<TImageFormat> ImageFormatOf(std::string_view FileName)
{
    const std::string_view base = FileName.substr(FileName.rfind('/') + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(base.substr(dot + 1));
    for (char& c : extension)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const auto& [name, format] : {std::pair{"bmp", TImageFormat::Bmp}, std::pair{"png", TImageFormat::Png},
                                       std::pair{"svg", TImageFormat::Svg}, std::pair{"pdf", TImageFormat::Pdf}})
        if (extension == name)
            return format;
    return std::nullopt;
}
