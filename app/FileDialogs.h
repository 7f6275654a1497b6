#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

// What an open or save dialog is asked to show.
struct TFileDialogSettings
{
    bool Save = false;
    QString Title;
    // "name|patterns|name|patterns", patterns separated by ";".
    QString Filter;
    int FilterIndex = 1; // 1 is the first entry
    QString DefaultExt;  // added to a name typed without an extension
    QString FileName;
    QString Folder; // where the dialog opens; empty: Qt's choice
};

// The file dialogs of the window, replaceable so that a test can answer
// them without a dialog opening.
class TFileDialogs
{
public:
    virtual ~TFileDialogs() = default;
    // The chosen file's name, or nothing when the user cancels.
    virtual std::optional<QString> Execute(QWidget* Parent, const TFileDialogSettings& Settings) = 0;
    // One of a workbook's sheets, by its index, or nothing when the user
    // cancels.
    virtual std::optional<int> ChooseSheet(QWidget* Parent, const QStringList& Sheets) = 0;
};

// Qt's own file dialogs.
class TQtFileDialogs : public TFileDialogs
{
public:
    std::optional<QString> Execute(QWidget* Parent, const TFileDialogSettings& Settings) override;
    std::optional<int> ChooseSheet(QWidget* Parent, const QStringList& Sheets) override;
};

// The print dialog of the window, replaceable as the file dialogs are.
class TPrintDialog
{
public:
    virtual ~TPrintDialog() = default;
    // Whether the user chose to print; Printer then holds the choices (the
    // printer, or a file, the paper).
    virtual bool Execute(QWidget* Parent, QPrinter& Printer) = 0;
};

// Qt's own print dialog.
class TQtPrintDialog : public TPrintDialog
{
public:
    bool Execute(QWidget* Parent, QPrinter& Printer) override;
};
