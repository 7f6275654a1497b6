#include "app/FileDialogs.h"

#include <QFileDialog>

std::optional<QString> TQtFileDialogs::Execute(QWidget* Parent, const TFileDialogSettings& Settings)
{
    // Each entry shows the product's own name; Qt matches its patterns.
    const QStringList parts = Settings.Filter.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
    {
        QString patterns = parts[i + 1];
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
    dialog.setDefaultSuffix(Settings.DefaultExt);
    if (!Settings.Folder.isEmpty())
        dialog.setDirectory(Settings.Folder);
    if (!Settings.FileName.isEmpty())
        dialog.selectFile(Settings.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}
