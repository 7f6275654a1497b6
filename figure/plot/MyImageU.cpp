/*
 * Draws on a bitmap in world coordinates and saves parts of it as images. World points pass
 * through the current view, then the unit and origin, to reach pixels; a change of view affects
 * later calls, not what is already drawn. Saving maps its rectangle the same way, so the view in
 * force at that moment decides which pixels are taken. The 3-D camera has state of its own,
 * refreshed by its setters, and takes no part in this mapping.
 */
#include "figure/plot/MyImageU.h"

#include "core/errors/Errors.h"
#include "core/files/SaveFile.h"
#include "core/numbers/Arith.h"

#include <cmath>

using namespace Core;

TMyImage2::TMyImage2(int Width, int Height)
    : Picture(Width, Height), PictureCanvas(Picture, [this] {
          // Looked up at each change, so OnChange can be assigned after construction; calling it
          // while empty would throw.
          if (OnChange)
              OnChange();
      })
{
    SetOrigin(Width / 2, Height / 2);
    SetUnit(60);
    ResetView();
}

void TMyImage2::SetOrigin(std::int32_t X, std::int32_t Y)
{
    OriginX = X;
    OriginY = Y;
}

void TMyImage2::SetUnit(std::int32_t Pixels) { UnitPixels = Pixels; }

void TMyImage2::ResetView()
{
    M11 = 1, M12 = 0, M13 = 0;
    M21 = 0, M22 = 1, M23 = 0;
}

// Shifts the result of the current view, so order counts: ShiftView(2, 0) then ScaleView(0.5, 1)
// puts world x = 0 at u = 1, the reverse order at u = 2.
void TMyImage2::ShiftView(double Dx, double Dy)
{
    M13 += Dx;
    M23 += Dy;
}

void TMyImage2::ScaleView(double Sx, double Sy)
{
    M11 *= Sx, M12 *= Sx, M13 *= Sx;
    M21 *= Sy, M22 *= Sy, M23 *= Sy;
}

void TMyImage2::ReflectView(double Angle)
{
    const double c = std::cos(2 * Angle), s = std::sin(2 * Angle);
    // Takes one column of the matrix at a time, from copies, as each new value needs both old
    // ones. At 3π/4, c is 0 and s is -1, so (u, v) becomes (-v, -u).
    const auto reflect = [&](double& top, double& bottom) {
        const double u = top, v = bottom;
        top = c * u + s * v;
        bottom = s * u - c * v;
    };
    reflect(M11, M21);
    reflect(M12, M22);
    reflect(M13, M23);
}

TPixel TMyImage2::WorldToPixel(double X, double Y) const
{
    const double u = M11 * X + M12 * Y + M13;
    const double v = M21 * X + M22 * Y + M23;
    const std::int32_t px = Round(OriginX + UnitPixels * u);
    return {px, Round(OriginY - UnitPixels * v)};
}

// Undoes WorldToPixel up to its rounding: g and f are u and v less the view's shift, and Cramer's
// rule solves the rest. Neither the unit nor the determinant may be zero; a zero factor in
// ScaleView makes the determinant so.
TWorldPoint TMyImage2::PixelToWorld(std::int32_t PX, std::int32_t PY) const
{
    const double g = FDiv(CheckedSub(PX, OriginX), UnitPixels) - M13;
    const double f = FDiv(CheckedSub(OriginY, PY), UnitPixels) - M23;
    const double det = M11 * M22 - M12 * M21;
    return {FDiv(M22 * g - M12 * f, det), FDiv(M11 * f - M21 * g, det)};
}

void TMyImage2::SetFontSize(std::int32_t Size) { Canvas().SetFontSize(Size); }

void TMyImage2::FillColor(TColor Color)
{
    TCanvas& canvas = Canvas();
    const TBrush saved = canvas.Brush;
    canvas.Brush = {Color, TBrushStyle::Solid};
    canvas.FillRect(canvas.ClipRect());
    canvas.Brush = saved;
}

void TMyImage2::Clear() { FillColor(clWhite); }

void TMyImage2::WMoveTo(double X, double Y)
{
    const TPixel p = WorldToPixel(X, Y);
    Canvas().MoveTo(p.X, p.Y);
}

void TMyImage2::WLineTo(double X, double Y)
{
    const TPixel p = WorldToPixel(X, Y);
    Canvas().LineTo(p.X, p.Y);
}

void TMyImage2::WLine(double X1, double Y1, double X2, double Y2)
{
    WMoveTo(X1, Y1);
    WLineTo(X2, Y2);
}

// Takes both x values first, unlike WLine. Each corner is mapped by itself, so the frame follows a
// reflected view too.
void TMyImage2::WFrame(double X1, double X2, double Y1, double Y2)
{
    WMoveTo(X1, Y1);
    WLineTo(X1, Y2);
    WLineTo(X2, Y2);
    WLineTo(X2, Y1);
    WLineTo(X1, Y1);
}

void TMyImage2::WTextOut(double X, double Y, std::string_view Text)
{
    const TPixel p = WorldToPixel(X, Y);
    Canvas().TextOut(p.X, p.Y, Text);
}

void TMyImage2::WTextAligned(double X, double Y, std::int8_t HAlign, std::int8_t VAlign, std::string_view Text)
{
    TPixel p = WorldToPixel(X, Y);
    TCanvas& canvas = Canvas();
    const std::int32_t h = canvas.TextHeight(Text);
    const std::int32_t w = canvas.TextWidth(Text);
    if (HAlign == 0)
        p.X = CheckedSub(p.X, w / 2);
    else if (HAlign > 0)
        p.X = CheckedAdd(p.X, HAlign);
    else
        p.X = CheckedAdd(CheckedSub(p.X, w), HAlign);
    // Rows grow downwards, so a gap above is subtracted: with h = 13, a VAlign of 2 puts the top
    // at p.Y - 15, and -2 puts it at p.Y + 2.
    if (VAlign == 0)
        p.Y = CheckedSub(p.Y, h / 2);
    else if (VAlign > 0)
        p.Y = CheckedSub(CheckedSub(p.Y, h), VAlign);
    else
        p.Y = CheckedSub(p.Y, VAlign);
    canvas.TextOut(p.X, p.Y, Text);
}

TMyImage3::TMyImage3(int Width, int Height) : TMyImage2(Width, Height) { CameraDefaults(); }

// During construction the first calls work on vectors still zero; the last projection counts. It
// has the identity as its frame and -√3/6 and -1/6 as the coefficients of z.
void TMyImage3::CameraDefaults()
{
    SetViewDir(0, 0, 1);
    SetUpVector(0, 1, 0);
    SetCamOrigin(0, 0, 0);
    SetProjRay(std::sqrt(3.0), 1, 6);
    MarkCamReady();
}

void TMyImage3::SetViewDir(double X, double Y, double Z)
{
    const double n = std::sqrt(X * X + Y * Y + Z * Z);
    Cam.ViewDir = {FDiv(X, n), FDiv(Y, n), FDiv(Z, n)};
    BuildCamera();
}

void TMyImage3::SetUpVector(double X, double Y, double Z)
{
    Cam.UpVector = {X, Y, Z};
    BuildCamera();
}

void TMyImage3::SetCamOrigin(double X, double Y, double Z)
{
    Cam.CamOrigin = {X, Y, Z};
    UpdateProjection();
}

void TMyImage3::SetProjRay(double X, double Y, double Z)
{
    Cam.ProjRay = {X, Y, Z};
    UpdateProjection();
}

void TMyImage3::MarkCamReady() { Cam.CamReady = true; }

namespace
{

double Dot(const TVec3& A, const TVec3& B) { return A[0] * B[0] + A[1] * B[1] + A[2] * B[2]; }

} // namespace

TVec3 TMyImage3::WorldToCamera(double X, double Y, double Z) const
{
    const TVec3 d = {X - Cam.CamOrigin[0], Y - Cam.CamOrigin[1], Z - Cam.CamOrigin[2]};
    return {Dot(Cam.CamMatrix[0], d), Dot(Cam.CamMatrix[1], d), Dot(Cam.CamMatrix[2], d)};
}

void TMyImage3::RotateRows(TVec3& P, TVec3& Q, double C, double S)
{
    for (int j = 0; j < 3; ++j)
    {
        const double p = P[j], q = Q[j];
        P[j] = C * p - S * q;
        Q[j] = S * p + C * q;
    }
}

void TMyImage3::BuildCamera()
{
    auto& [r1, r2, r3] = Cam.CamMatrix;
    const TVec3& d = Cam.ViewDir;
    r1 = {1, 0, 0};
    r2 = {0, 1, 0};
    r3 = {0, 0, 1};
    // Turn R3 onto the view direction, first about x, then about y.
    const double r = std::sqrt(d[2] * d[2] + d[1] * d[1]);
    // For a view along x, r is 0 and must not divide; the next turn alone then takes R3 from (0,
    // 0, 1) to (1, 0, 0). That turn uses r and -d[0] as cosine and sine, which needs the unit
    // length that SetViewDir gives.
    if (r > 1e-10)
        RotateRows(r2, r3, d[2] / r, d[1] / r);
    RotateRows(r3, r1, r, -d[0]);
    // Then about the view direction until the up vector lies along R2.
    const double a = Dot(r1, Cam.UpVector);
    const double b = Dot(r2, Cam.UpVector);
    const double q = std::sqrt(b * b + a * a);
    // An up vector that is zero or along the view direction sets no roll, so the frame stays as it
    // is.
    if (q > 1e-10)
        RotateRows(r1, r2, b / q, a / q);
    UpdateProjection();
}

void TMyImage3::UpdateProjection()
{
    // The ray is measured from CamOrigin like a point, so moving the origin changes the
    // coefficients too.
    Cam.ProjRayCam = WorldToCamera(Cam.ProjRay[0], Cam.ProjRay[1], Cam.ProjRay[2]);
    const auto [tx, ty, tz] = Cam.ProjRayCam;
    // A projection ray in the picture plane shears without bound.
    const bool flat = std::abs(tz) < 1e-10;
    const double a = flat ? 1e20 : tx / tz;
    const double b = flat ? 1e20 : ty / tz;
    // Subtracting R3 times a or b shears along the ray, which itself lands at u = tx - tz * (tx /
    // tz) = 0.
    for (int k = 0; k < 3; ++k)
        Cam.ProjCoef[k] = {Cam.CamMatrix[0][k] - Cam.CamMatrix[2][k] * a,
                           Cam.CamMatrix[1][k] - Cam.CamMatrix[2][k] * b};
}

void TMyImage3::SaveRegion(double X1, double X2, double Y1, double Y2, const std::string& FileName)
{
    const bool dot = FileName.find('.') != std::string::npos;
    SaveRegionAs(X1, X2, Y1, Y2, dot ? FileName : FileName + ".bmp", TImageFormat::Bmp);
}

void TMyImage3::SaveRegionAs(double X1, double X2, double Y1, double Y2, const std::string& FileName,
                             TImageFormat Format)
{
    // Settled before SaveFile is called, so a region without pixels throws without starting a
    // file.
    const std::optional<TRect> region = Region(X1, X2, Y1, Y2);
    if (!region)
        throw TFileCreateError(FileName);
    SaveFile(FileName, [&](const TByteSink& Write) { ImageTypeOf(Format).Encode(Canvas(), *region, Write); });
}

std::string TMyImage3::EncodeRegion(double X1, double X2, double Y1, double Y2, TImageFormat Format)
{
    std::string bytes;
    if (const std::optional<TRect> region = Region(X1, X2, Y1, Y2))
        ImageTypeOf(Format).Encode(Canvas(), *region, [&](std::string_view Piece) { bytes += Piece; });
    return bytes;
}

TBitmap TMyImage3::RegionImage(double X1, double X2, double Y1, double Y2)
{
    const std::optional<TRect> region = Region(X1, X2, Y1, Y2);
    return region ? Canvas().CopyRect(*region) : TBitmap();
}

std::optional<TRect> TMyImage3::Region(double X1, double X2, double Y1, double Y2) const
{
    // Y2 goes with X1 because rows grow downwards: this is the top-left corner in an upright view
    // with X1 < X2 and Y1 < Y2. Otherwise the corners stay swapped in the result.
    const TPixel a = WorldToPixel(X1, Y2);
    const TPixel b = WorldToPixel(X2, Y1);
    const auto magnitude = [](std::int32_t d) { return d < 0 ? CheckedSub(0, d) : d; };
    // Decided on rounded pixels, not world values: at 60 pixels a unit, x from 0 to 0.005 is 0.3
    // pixels wide and falls in one column.
    if (magnitude(CheckedSub(b.X, a.X)) == 0 || magnitude(CheckedSub(b.Y, a.Y)) == 0)
        return std::nullopt; // no pixels: 0 x N is none either
    return TRect{a.X, a.Y, b.X, b.Y};
}
