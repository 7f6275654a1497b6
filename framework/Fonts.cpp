#include "framework/Fonts.h"

#include <QFont>

void MapProductFonts()
{
    QFont::insertSubstitution(QString::fromUtf8(PGothicFontName), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QString::fromUtf8(GothicFontName), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QString::fromUtf8(MinchoFontName), QStringLiteral("IPAMincho"));
}
