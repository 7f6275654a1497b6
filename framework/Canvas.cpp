#include "framework/Canvas.h"

#include "framework/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <utility>

QRgb ToRgb(TColor Color) { return qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF); }

TCanvas::TCanvas(QImage& Bitmap, std::function<void()> Changed)
    : Bitmap(Bitmap), Changed(std::move(Changed)), TextFont(QString::fromUtf8(PGothicFontName))
{
    // A figure of pure black and white: small marks stay crisp and every
    // pixel is either the pen's or the brush's.
    TextFont.setStyleStrategy(QFont::NoAntialias);
    SetFontSize(9);
}

void TCanvas::SetFontSize(int Size)
{
    TextFont.setPixelSize(int(std::lround(Size * 96.0 / 72.0)));
}

void TCanvas::MoveTo(int X, int Y) { PenPos = QPoint(X, Y); }

void TCanvas::LineTo(int X, int Y)
{
    // Bresenham's walk from the pen to (X, Y), stopping before (X, Y).
    int x = PenPos.x(), y = PenPos.y();
    const int dx = std::abs(X - x), dy = -std::abs(Y - y);
    const int sx = x < X ? 1 : -1, sy = y < Y ? 1 : -1;
    const QRgb black = ToRgb(clBlack);
    long long error = static_cast<long long>(dx) + dy;
    while (x != X || y != Y)
    {
        if (Bitmap.valid(x, y))
            Bitmap.setPixel(x, y, black);
        const long long twice = 2 * error;
        if (twice >= dy)
        {
            error += dy;
            x += sx;
        }
        if (twice <= dx)
        {
            error += dx;
            y += sy;
        }
    }
    PenPos = QPoint(X, Y);
    Changed();
}

void TCanvas::TextOut(int X, int Y, const QString& Text)
{
    const QFontMetrics metrics(TextFont);
    const int width = metrics.horizontalAdvance(Text);
    {
        QPainter painter(&Bitmap);
        if (Brush.Style == TBrushStyle::Solid)
            painter.fillRect(X, Y, width, metrics.height(), QColor(ToRgb(Brush.Color)));
        painter.setFont(TextFont);
        painter.setPen(QColor(ToRgb(clBlack)));
        painter.drawText(QPoint(X, Y + metrics.ascent()), Text);
    }
    PenPos = QPoint(X + width, Y);
    Changed();
}

int TCanvas::TextWidth(const QString& Text) const { return QFontMetrics(TextFont).horizontalAdvance(Text); }

int TCanvas::TextHeight(const QString&) const { return QFontMetrics(TextFont).height(); }

QRect TCanvas::ClipRect() const { return Bitmap.rect(); }

void TCanvas::FillRect(const QRect& Rect)
{
    if (Brush.Style == TBrushStyle::Solid)
        QPainter(&Bitmap).fillRect(Rect & Bitmap.rect(), QColor(ToRgb(Brush.Color)));
    Changed();
}

QImage TCanvas::CopyRect(const TRect& Source) const
{
    const QRect rect(QPoint(std::min(Source.Left, Source.Right), std::min(Source.Top, Source.Bottom)),
                     QPoint(std::max(Source.Left, Source.Right) - 1, std::max(Source.Top, Source.Bottom) - 1));
    const bool mirrorX = Source.Left > Source.Right;
    const bool mirrorY = Source.Top > Source.Bottom;
    if (!mirrorX && !mirrorY && Bitmap.rect().contains(rect))
    {
        // The common case, the whole figure: the bitmap's own rows, uncopied.
        // A 1.7 MB copy was a tenth of a drawing process's run time.
        return QImage(Bitmap.constScanLine(rect.top()) + rect.left() * 4, rect.width(), rect.height(),
                      Bitmap.bytesPerLine(), Bitmap.format());
    }
    return Bitmap.copy(rect).mirrored(mirrorX, mirrorY);
}
