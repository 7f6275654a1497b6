#include "widgets/framework/Fonts.h"

#include <QFont>

void MapProductFonts()
{
    QFont::insertSubstitution(QString::fromUtf8(PGothicFontName), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QString::fromUtf8(GothicFontName), QStringLiteral("IPAGothic"));
    // IPAex Mincho: IPA Mincho's "1" reads as "l" at the help screens' size.
    QFont::insertSubstitution(QString::fromUtf8(MinchoFontName), QStringLiteral("IPAexMincho"));
}
