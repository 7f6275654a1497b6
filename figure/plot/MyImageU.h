#pragma once

#include "core/files/SaveFile.h"
#include "figure/framework/Canvas.h"
#include "figure/framework/ImageFormat.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct TPixel
{
    std::int32_t X, Y;
};

struct TWorldPoint
{
    double X, Y;
};

using TVec3 = std::array<double, 3>;

// The affine view: u = M11 x + M12 y + M13, v = M21 x + M22 y + M23.
struct TViewMatrix
{
    double M11, M12, M13;
    double M21, M22, M23;
};

// The drawing surface: a bitmap of the size of the area it fills, with a
// 2-D view from world coordinates (y up) to pixels (rows down), and drawing
// in world coordinates. The window's image control shows the bitmap.
class TMyImage2
{
public:
    // A white bitmap of Width x Height pixels, the world origin at its
    // centre (rounded down), 60 pixels per unit, identity view.
    TMyImage2(int Width, int Height);
    virtual ~TMyImage2() = default;
    TMyImage2(const TMyImage2&) = delete;
    TMyImage2& operator=(const TMyImage2&) = delete;

    TCanvas& Canvas() { return PictureCanvas; }
    const TCanvas& Canvas() const { return PictureCanvas; }
    const TBitmap& Bitmap() const { return Picture; }
    // Runs after every change of the pixels (the window repaints).
    std::function<void()> OnChange;

    // The world's origin in pixels, the pixels of a unit, and the view.
    TPixel Origin() const { return {OriginX, OriginY}; }
    std::int32_t Unit() const { return UnitPixels; }
    TViewMatrix View() const { return {M11, M12, M13, M21, M22, M23}; }

    void SetOrigin(std::int32_t X, std::int32_t Y);
    void SetUnit(std::int32_t Pixels);
    // Each view operation acts after the current view.
    void ResetView();
    void ShiftView(double Dx, double Dy);
    void ScaleView(double Sx, double Sy);
    // Reflects across the line through the view origin at Angle radians.
    void ReflectView(double Angle);

    TPixel WorldToPixel(double X, double Y) const;
    TWorldPoint PixelToWorld(std::int32_t PX, std::int32_t PY) const;

    void SetFontSize(std::int32_t Size);
    void FillColor(TColor Color);
    void Clear();
    void WMoveTo(double X, double Y);
    void WLineTo(double X, double Y);
    void WLine(double X1, double Y1, double X2, double Y2);
    void WFrame(double X1, double X2, double Y1, double Y2);
    void WTextOut(double X, double Y, std::string_view Text);
    // HAlign, VAlign: 0 centres the text on the point; otherwise a gap in
    // pixels, to the right / above for positive values, to the left / below
    // for negative ones.
    void WTextAligned(double X, double Y, std::int8_t HAlign, std::int8_t VAlign, std::string_view Text);

private:
    TBitmap Picture;
    TCanvas PictureCanvas;
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
    std::int32_t UnitPixels = 0;
    double M11 = 0, M12 = 0, M13 = 0;
    double M21 = 0, M22 = 0, M23 = 0;
};

struct TProjCoef
{
    double U, V;
};

// A 3-D camera: an orthonormal frame and an oblique parallel projection.
struct TCamera
{
    std::array<TProjCoef, 3> ProjCoef{}; // for world x, y, z
    std::array<TVec3, 3> CamMatrix{};    // rows R1, R2, R3; R3 is the view direction
    TVec3 CamOrigin{};
    TVec3 ProjRay{};
    TVec3 ProjRayCam{};
    TVec3 ViewDir{};
    TVec3 UpVector{};
    bool CamReady = false;
};

// Adds a 3-D camera and saving a world rectangle as an image file.
//
// No figure is drawn in 3-D: the camera is kept because the product's
// surface has one, set up the same way on construction; nothing but the
// tests reads it.
class TMyImage3 : public TMyImage2
{
public:
    TMyImage3(int Width, int Height);

    const TCamera& Camera() const { return Cam; }

    void CameraDefaults();
    void SetViewDir(double X, double Y, double Z);
    void SetUpVector(double X, double Y, double Z);
    void SetCamOrigin(double X, double Y, double Z);
    void SetProjRay(double X, double Y, double Z);
    void MarkCamReady();
    TVec3 WorldToCamera(double X, double Y, double Z) const;
    void BuildCamera();
    void UpdateProjection();

    // Writes the world rectangle between x = X1, X2 and y = Y1, Y2 to
    // FileName (the file system's bytes) as BMP; ".bmp" is appended to a
    // name without any dot. A region without pixels is not written: the
    // creation error.
    void SaveRegion(double X1, double X2, double Y1, double Y2, const std::string& FileName);
    // The same region as Format, whatever FileName ends with: BMP or PNG of
    // its pixels, SVG or PDF of what was drawn there.
    void SaveRegionAs(double X1, double X2, double Y1, double Y2, const std::string& FileName, TImageFormat Format);
    // The bytes of that file; none for a region without pixels.
    std::string EncodeRegion(double X1, double X2, double Y1, double Y2, TImageFormat Format);
    // The pixels that SaveRegion writes; no pixels for a region of zero
    // width or height.
    TBitmap RegionImage(double X1, double X2, double Y1, double Y2);
    // The region's pixel corners, or nothing for a region without pixels.
    std::optional<TRect> Region(double X1, double X2, double Y1, double Y2) const;

private:
    static void RotateRows(TVec3& P, TVec3& Q, double C, double S);

    TCamera Cam;
};

// The surface that the main window creates: a class of its own, adding
// nothing, as in the product's hierarchy of surfaces.
class TMyImage : public TMyImage3
{
public:
    using TMyImage3::TMyImage3;
};
