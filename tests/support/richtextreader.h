#pragma once

// A Rich Text file as another program reads it: unrtf, a reader that shares
// no code with the writer. Header only: the support library needs no Gui.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTextDocument>

// Whether the reader is installed.
inline bool richTextReaderFound()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty();
}

// The text of the file as the reader gives it, its title first (its HTML,
// whose entities carry every character, made plain again); empty when it
// cannot read it.
inline QString richTextAsRead(const QString &fileName)
{
    QProcess unrtf;
    // Pictures are left out, never written beside the test.
    unrtf.start(QStringLiteral("unrtf"),
                {QStringLiteral("--nopict"), QStringLiteral("--html"), fileName});
    if (!unrtf.waitForFinished(60000) || unrtf.exitCode() != 0)
        return {};
    QTextDocument read;
    read.setHtml(QString::fromUtf8(unrtf.readAllStandardOutput()));
    return read.metaInformation(QTextDocument::DocumentTitle) + u'\n' + read.toPlainText();
}
