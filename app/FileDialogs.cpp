#include "app/FileDialogs.h"

#include "document/Menus.h"
#include "widgets/framework/Application.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>

std::optional<QString> TQtFileDialogs::Execute(QWidget* Parent, const TFileDialogSettings& Settings)
{
    // Each entry shows the product's own name; Qt matches its patterns. An
    // entry of one pattern "*.ext" gives a name typed without an extension
    // that extension, as the desktop's own save dialogs do; the others give
    // the default extension.
    const QStringList parts = Settings.Filter.split('|');
    QStringList filters, suffixes;
    for (int i = 0; i + 1 < parts.size(); i += 2)
    {
        QString patterns = parts[i + 1];
        const bool single = !patterns.contains(';') && patterns.startsWith(QStringLiteral("*.")) && patterns != "*.*";
        suffixes << (single ? patterns.mid(2) : Settings.DefaultExt);
        patterns.replace(';', ' ').replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }

    QFileDialog dialog(Parent, Settings.Title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(Settings.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(Settings.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (Settings.FilterIndex >= 1 && Settings.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[Settings.FilterIndex - 1]);
    const auto followFilter = [&](const QString& Shown) { // the filter without its hidden patterns
        QString suffix = Settings.DefaultExt;
        for (int i = 0; Settings.Save && i < filters.size(); ++i)
            if (filters[i].startsWith(Shown))
                suffix = suffixes[i];
        dialog.setDefaultSuffix(suffix);
    };
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (!Settings.Folder.isEmpty())
        dialog.setDirectory(Settings.Folder);
    if (!Settings.FileName.isEmpty())
        dialog.selectFile(Settings.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<int> TQtFileDialogs::ChooseSheet(QWidget* Parent, const QStringList& Sheets)
{
    bool chosen = false;
    const QString sheet = QInputDialog::getItem(Parent, QStringLiteral("Quartaplot"),
                                                QString::fromUtf8(LabelText(TLabel::Sheet, TApplication::Language())),
                                                Sheets, 0, false, &chosen);
    return chosen ? std::optional<int>(int(Sheets.indexOf(sheet))) : std::nullopt;
}

bool TQtPrintDialog::Execute(QWidget* Parent, QPrinter& Printer)
{
    // The figure is one page: no range, no collation, no selection to offer.
    QPrintDialog dialog(&Printer, Parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}
