/*
 * Chooses between Japanese and English from the locale variables of the environment, and converts
 * a language to and from its short code.
 */
#include "core/text/Language.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Core
{

namespace
{

// An empty variable counts as unset, so the next one in DesktopLanguage's order gets its turn.
const char* Environment(const char* Name)
{
    const char* value = std::getenv(Name);
    return value && *value ? value : nullptr;
}

} // namespace

TLanguage DesktopLanguage()
{
    const char* locale = Environment("LC_ALL");
    locale = locale ? locale : Environment("LC_MESSAGES");
    locale = locale ? locale : Environment("LANG");
    const std::string_view name = locale ? locale : "C";
    // This return comes before LANGUAGE is read, so that list has no effect under these locales.
    if (name == "C" || name.starts_with("C.") || name == "POSIX")
        return TLanguage::Japanese;
    // LANGUAGE is a list of preferences, "en_GB:ja"; the first that names a
    // language of ours decides.
    if (const char* list = Environment("LANGUAGE"))
        for (std::string_view rest = list; !rest.empty();)
        {
            const std::string_view entry = rest.substr(0, rest.find(':'));
            // The extra 1 skips the colon; min stops at the end for the last entry, which has
            // none.
            rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
            if (entry.starts_with("en"))
                return TLanguage::English;
            if (entry.starts_with("ja"))
                return TLanguage::Japanese;
        }
    return name.starts_with("en") ? TLanguage::English : TLanguage::Japanese;
}

const char* LanguageCode(TLanguage Language) { return Language == TLanguage::English ? "en" : "ja"; }

// The comparison is exact, so "EN" or "en_GB" fails, and Language then keeps its value.
bool ParseLanguage(const char* Code, TLanguage& Language)
{
    for (const TLanguage language : {TLanguage::Japanese, TLanguage::English})
        if (std::strcmp(Code, LanguageCode(language)) == 0)
        {
            Language = language;
            return true;
        }
    return false;
}

} // namespace Core
