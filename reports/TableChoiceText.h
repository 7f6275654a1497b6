#pragma once

#include "core/samples/Import.h"
#include "core/text/Language.h"

#include <string>
#include <vector>

// What the import will make of a table's fields as chosen, in Language
// (UTF-8), shown beside the choice before the import; or what the choice
// still lacks.
std::string TableChoiceText(const std::vector<Core::TTableField>& Fields, const Core::TTableChoice& Choice,
                            Core::TLanguage Language);
