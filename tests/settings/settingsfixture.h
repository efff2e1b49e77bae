#pragma once

#include "shared/datamod.h"
#include "support/collectorstandin.h"
#include "support/testdatadir.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTranslator>
#include <QWidget>

#include <functional>

class QMessageBox;

// The analyzer's data module on a fresh data directory, prepared by the
// test before the module opens it.
class AnalyzerData
{
public:
    explicit AnalyzerData(const std::function<void(TestDataDir &)> &prepare = {});

    TestDataDir dir;
    TF_DataMod dataMod;
};

// Translates a few texts, as a language file would: keys are the context,
// a slash and the source text ("TF_Users/New user").
class TextTranslator : public QTranslator
{
public:
    explicit TextTranslator(QHash<QByteArray, QString> texts)
        : m_texts(std::move(texts))
    { }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return m_texts.value(QByteArray(context) + '/' + sourceText);
    }
    bool isEmpty() const override { return false; }

private:
    QHash<QByteArray, QString> m_texts;
};

// The message box a window has open, or null.
QMessageBox *openMessageBox(const QWidget &window);

// Finds a control of a window by its object name; fails the test without it.
template<typename Control> Control &control(const QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QLatin1StringView(name));
    if (!found)
        qFatal("No control %s", name);
    return *found;
}
