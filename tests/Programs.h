#pragma once

// Running the tools that read the figure's files back (pdftotext, pdftoppm,
// rsvg-convert, pdfinfo).

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// The standard output of a program that succeeds; nothing otherwise.
inline QByteArray Output(const QString& Program, const QStringList& Arguments)
{
    QProcess process;
    process.start(Program, Arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}
