#include "framework/Canvas.h"

#include "framework/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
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
    // Bresenham's walk from the pen to (X, Y), stopping before (X, Y). Each
    // step advances along the major axis, so only the steps whose major
    // coordinate lies on the bitmap are walked, starting with the state that
    // the whole walk has there: ends far off the bitmap cost nothing, and the
    // pixels drawn are those of the whole walk.
    const long long x0 = PenPos.x(), y0 = PenPos.y();
    const unsigned long long a = std::llabs(X - x0), b = std::llabs(Y - y0);
    const int sx = x0 < X ? 1 : -1, sy = y0 < Y ? 1 : -1;
    const bool xMajor = a >= b;
    const long long steps = static_cast<long long>(xMajor ? a : b);
    const long long start = xMajor ? x0 : y0;
    const long long size = xMajor ? Bitmap.width() : Bitmap.height();
    const bool forward = (xMajor ? sx : sy) > 0;
    const long long first = std::max(0LL, forward ? -start : start - size + 1);
    const long long last = std::min(steps - 1, forward ? size - 1 - start : start);
    if (first <= last)
    {
        // At step k the minor offset is floor((2 minor k + major) / (2 major))
        // and the error a (1 + j) - b (1 + i), for i steps in x and j in y;
        // computed from minor k = q major + r without overflow.
        const auto k = static_cast<unsigned long long>(first);
        const unsigned long long major = xMajor ? a : b, minor = xMajor ? b : a;
        const unsigned long long q = minor * k / major, r = minor * k % major;
        const bool up = 2 * r >= major;
        const auto offset = static_cast<long long>(q + up);
        const long long slack = static_cast<long long>(r) - (up ? static_cast<long long>(major) : 0);
        long long x = x0 + sx * (xMajor ? first : offset);
        long long y = y0 + sy * (xMajor ? offset : first);
        long long error = static_cast<long long>(a) - static_cast<long long>(b) + (xMajor ? -slack : slack);
        const long long dx = static_cast<long long>(a), dy = -static_cast<long long>(b);
        const QRgb black = ToRgb(clBlack);
        for (long long step = first; step <= last; ++step)
        {
            if (x >= 0 && x < Bitmap.width() && y >= 0 && y < Bitmap.height())
                Bitmap.setPixel(int(x), int(y), black);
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
    if (rect.isEmpty())
        return QImage(); // QImage::copy would copy the whole bitmap
    if (!mirrorX && !mirrorY && Bitmap.rect().contains(rect))
    {
        // The common case, the whole figure: the bitmap's own rows, uncopied.
        // A 1.7 MB copy was a tenth of a drawing process's run time.
        return QImage(Bitmap.constScanLine(rect.top()) + rect.left() * 4, rect.width(), rect.height(),
                      Bitmap.bytesPerLine(), Bitmap.format());
    }
    return Bitmap.copy(rect).mirrored(mirrorX, mirrorY);
}
