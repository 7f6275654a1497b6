/*
 * Fills message patterns and builds the base error, whose what() holds only the kind's number.
 */
#include "core/errors/Errors.h"

namespace Core
{

std::string Substitute(std::string_view Pattern, std::string_view Text)
{
    std::string result(Pattern);
    // A pattern without "%s" comes back unchanged.
    if (const auto at = result.find("%s"); at != std::string::npos)
        result.replace(at, 2, Text);
    return result;
}

TRunError::TRunError(TError Kind, TErrorValues Values)
    : std::runtime_error("Quartaplot error " + std::to_string(static_cast<int>(Kind))), Kind(Kind),
      Values(std::move(Values))
{
}

} // namespace Core
