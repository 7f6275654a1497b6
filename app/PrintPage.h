#pragma once

#include "core/errors/Errors.h"
#include "figure/framework/Canvas.h"

#include <QStringList>

class QPagedPaintDevice;

// What can stop a print.
enum class TPrintFailure
{
    NothingToPrint,
    Printer, // Name: the printer's
    Print,
};

class TPrintError : public Core::TWordedError
{
public:
    explicit TPrintError(TPrintFailure Kind, std::string Name = {});
    std::string Text(Core::TLanguage Language) const override;

    const TPrintFailure Kind;
    const std::string Name;
};

// Prints one page: Lines, if any, from the top in the monospaced Gothic,
// at one size that fits 45 lines (or all of them, when there are more) and
// 100 half-width columns (or the widest line, when it is wider); below
// them, after a blank line, the figure that Figure recorded in Region, a
// rectangle with pixels (see TFigurePlayer), as lines, fills and text, as
// wide as the printable area or less where the page's height leaves less,
// centred. A printer that cannot begin or finish the page: TPrintError. A
// printer that writes a PDF file writes it as SaveFile does: a file that
// cannot be written whole is TFileCreateError, and stays as it was.
void PrintPage(QPagedPaintDevice& Printer, const TCanvas& Figure, const TRect& Region, const QStringList& Lines);
