/*
 * Maps the product's font names to IPA families through Qt's substitution table, narrows
 * fontconfig to one font directory, and checks that the figure's font is present. The fontconfig
 * step comes before the application object, the check after it.
 */
#include "framework/Fonts.h"

#include "framework/Errors.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

void MapProductFonts()
{
    QFont::insertSubstitution(QString::fromUtf8(PGothicFontName), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QString::fromUtf8(GothicFontName), QStringLiteral("IPAGothic"));
    // IPAex Mincho: IPA Mincho's "1" reads as "l" at the help screens' size.
    QFont::insertSubstitution(QString::fromUtf8(MinchoFontName), QStringLiteral("IPAexMincho"));
}

void UseFigureFontsOnly()
{
    static const char Config[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/opentype/ipafont-gothic</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
  </match>
</fontconfig>
)";
    FcConfig* config = FcConfigCreate();
    // FcConfigGetFonts can return null, so it is tested before nfont is read. If parsing, scanning
    // or the count fails, the new configuration is never made current and the destroy below frees
    // it.
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(Config), FcFalse) &&
        FcConfigBuildFonts(config) && FcConfigGetFonts(config, FcSetSystem) &&
        FcConfigGetFonts(config, FcSetSystem)->nfont > 0)
        FcConfigSetCurrent(config);
    FcConfigDestroy(config); // the current configuration keeps its own reference
}

void CheckFigureFonts()
{
    // Tests the substitute family itself, since a substitution can be registered for a font that
    // is not installed.
    if (!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")))
        throw TRunError("フォント IPAPGothic がありません。fonts-ipafont-gothic をインストールしてください");
}
