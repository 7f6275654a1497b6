#include "app/PrintPage.h"

#include "core/errors/Errors.h"
#include "core/files/SaveFile.h"
#include "document/Handout.h"
#include "figure/framework/FigurePlayer.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

using namespace Core;

namespace
{

// The figure on a painter whose unit is one of the figure's pixels.
class TPainterPlayer : public TFigurePlayer
{
public:
    TPainterPlayer(const TCanvas& Canvas, const TRect& Region, QPainter& Painter)
        : TFigurePlayer(Canvas, Region), Painter(Painter)
    {
        Painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    }

protected:
    void Rect(double X, double Y, double W, double H, TPixelValue Color) override
    {
        Painter.fillRect(QRectF(X, Y, W, H), QColor::fromRgb(Color));
    }
    void Line(double X1, double Y1, double X2, double Y2) override
    {
        Painter.drawLine(QPointF(X1, Y1), QPointF(X2, Y2));
    }
    void Text(double X, double Baseline, int Pixels, const std::string& Text) override
    {
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(Pixels);
        font.setKerning(false); // the figure sets its texts by the glyphs' advances alone
        Painter.setFont(font);
        Painter.drawText(QPointF(X, Baseline), QString::fromUtf8(Text));
    }

private:
    QPainter& Painter;
};

// A page that could not be printed, named as the user chose where to print.
[[noreturn]] void CannotPrint(const QPagedPaintDevice& Device)
{
    const auto* printer = dynamic_cast<const QPrinter*>(&Device);
    if (printer && !printer->printerName().isEmpty())
        throw TPrintError(TPrintFailure::Printer, printer->printerName().toStdString());
    throw TPrintError(TPrintFailure::Print);
}

void PaintPage(QPagedPaintDevice& Printer, const TCanvas& Figure, const TRect& Region, const QStringList& Lines)
{
    QPainter painter;
    if (!painter.begin(&Printer))
        CannotPrint(Printer);
    // The painter starts at the printable area's top-left corner.
    const double width = Printer.width(), height = Printer.height();
    double top = 0;
    if (!Lines.isEmpty())
    {
        // The Gothic of the window's screens (framework/Fonts.h), whose
        // full-width characters are two half-width columns wide.
        const auto lines = std::max<qsizetype>(HandoutLines, Lines.size());
        QFont font(QStringLiteral("IPAGothic"));
        const int pixels = std::max(
            1, int(std::min(2 * width / HandoutColumns, HandoutTextShare * height / (lines * HandoutLinePitch))));
        font.setPixelSize(pixels);
        // A longer line (numbers of many digits) makes the text smaller.
        const QFontMetricsF metrics(font, &Printer);
        double widest = 0;
        for (const QString& line : Lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest > width)
            font.setPixelSize(std::max(1, int(pixels * width / widest)));
        painter.setFont(font);
        painter.setPen(Qt::black);
        const double ascent = QFontMetricsF(font, &Printer).ascent();
        const double pitch = HandoutLinePitch * font.pixelSize();
        for (const QString& line : Lines)
        {
            painter.drawText(QPointF(0, top + ascent), line);
            top += pitch;
        }
        top += pitch;
    }
    TPainterPlayer player(Figure, Region, painter);
    const double scale = std::min(width / player.Width(), (height - top) / player.Height());
    painter.translate((width - scale * player.Width()) / 2, top);
    painter.scale(scale, scale);
    // Texts end at the figure's edge, as in the bitmap.
    painter.setClipRect(QRectF(0, 0, player.Width(), player.Height()));
    player.Play();
    if (!painter.end())
        CannotPrint(Printer);
}

} // namespace

void PrintPage(QPagedPaintDevice& Printer, const TCanvas& Figure, const TRect& Region, const QStringList& Lines)
{
    const auto* printer = dynamic_cast<const QPrinter*>(&Printer);
    if (!printer || printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
    {
        PaintPage(Printer, Figure, Region, Lines);
        return;
    }
    // Qt writes a PDF file without checking its writes: on a full disk it
    // left half a file and called the page printed. The page is made in
    // memory and written as the figure's files are, whole or not at all.
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    QPdfWriter writer(&page);
    writer.setPageLayout(printer->pageLayout());
    writer.setResolution(printer->resolution());
    writer.setTitle(printer->docName());
    writer.setCreator(printer->creator());
    PaintPage(writer, Figure, Region, Lines);
    SaveFile(QFile::encodeName(printer->outputFileName()).toStdString(),
             std::string_view(page.data().constData(), std::size_t(page.data().size())));
}

TPrintError::TPrintError(TPrintFailure Kind, std::string Name)
    : TWordedError("Quartaplot print error " + std::to_string(static_cast<int>(Kind))), Kind(Kind),
      Name(std::move(Name))
{
}

std::string TPrintError::Text(TLanguage Language) const
{
    // In TPrintFailure's order; "%s" is the printer's name.
    static constexpr TByLanguage<const char*> texts[] = {
        {"印刷する図がありません", "There is no figure to print"},
        {"プリンター %s で印刷できません", "Cannot print on the printer %s"},
        {"印刷できません", "Cannot print"},
    };
    return Substitute(texts[static_cast<int>(Kind)][LanguageIndex(Language)], Name);
}
