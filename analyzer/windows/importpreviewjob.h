#pragma once

#include "analysis/backgroundjob.h"
#include "collectorclient/importpreview.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The preview of an import (what the files would change in the call log,
// nothing sent or written) run on a thread of its own, with its progress in
// bytes read and a stop between two lines.
class ImportPreviewJob : public QObject
{
    Q_OBJECT

public:
    explicit ImportPreviewJob(QObject *parent = nullptr);

    // Reads the files as the import sends them and the collector takes them
    // (with the parameters' Prefix and IntlCode), comparing the calls with
    // those of the site in the call log file, which is opened read-only.
    void start(const QStringList &files, const QString &callLogFile, const QString &site,
               const QString &prefix, const QString &intlCode);
    void cancel() { m_job.cancel(); }
    bool isRunning() const { return m_job.isRunning(); }

    void setProgressHook(BackgroundJob::ProgressHook hook)
    {
        m_job.setProgressHook(std::move(hook));
    }

signals:
    void progressChanged(qint64 done, qint64 total);
    void finished(const ImportPreviewResult &result);
    // The file's or the call log's error text.
    void failed(const QString &error);
    void cancelled();

private:
    BackgroundJob m_job;
};
