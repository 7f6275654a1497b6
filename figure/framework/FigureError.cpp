/*
 * Words a figure's failure in the language asked for: Kind picks the row of Texts and the language
 * the entry in it, so a new failure needs its row at the same position.
 */
#include "figure/framework/FigureError.h"

using namespace Core;

namespace
{

// In TFigureFailure's order; "%s" is the error's Name.
constexpr TByLanguage<const char*> Texts[FigureFailureCount] = {
    {"PNG を作成できません", "Cannot create the PNG"},
    {"PDF を作成できません", "Cannot create the PDF"},
    {"図の文字を描けません", "Cannot draw the figure's text"},
    {"フォントを探せません", "Cannot look for fonts"},
    {"フォント %s を読めません", "Cannot read the font %s"},
    {"フォント IPAPGothic がありません。fonts-ipafont-gothic をインストールしてください",
     "The font IPAPGothic is missing. Install fonts-ipafont-gothic"},
};

} // namespace

TFigureError::TFigureError(TFigureFailure Kind, std::string Name, std::string Detail)
    : TWordedError("Quartaplot figure error " + std::to_string(static_cast<int>(Kind))), Kind(Kind),
      Name(std::move(Name)), Detail(std::move(Detail))
{
}

// FontRead with the Name "a.ttf" gives "Cannot read the font a.ttf" in English; a Detail follows
// after a colon, and an empty one adds nothing.
std::string TFigureError::Text(TLanguage Language) const
{
    std::string text = Substitute(Texts[static_cast<int>(Kind)][LanguageIndex(Language)], Name);
    if (!Detail.empty())
        text += ": " + Detail;
    return text;
}
