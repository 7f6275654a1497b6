#pragma once

#include <array>
#include <cstddef>

namespace Core
{

// The languages the program speaks. Japanese is the program's own; every
// text has an English twin.
enum class TLanguage
{
    Japanese,
    English,
};
inline constexpr std::size_t LanguageCount = 2;

// One T for each language, indexed by LanguageIndex.
template <class T>
using TByLanguage = std::array<T, LanguageCount>;
constexpr std::size_t LanguageIndex(TLanguage Language) { return static_cast<std::size_t>(Language); }

// The language of the desktop: English where the messages' locale (LC_ALL,
// LC_MESSAGES, LANG) is an English one, or where LANGUAGE puts English before
// Japanese under any locale but C and POSIX; Japanese otherwise, the C and
// POSIX locales and an unset locale included.
TLanguage DesktopLanguage();

// "ja" and "en"; ParseLanguage gives false for any other name.
const char* LanguageCode(TLanguage Language);
bool ParseLanguage(const char* Code, TLanguage& Language);

} // namespace Core
