#pragma once

#include <QString>

#include <exception>

// An error that ends the operation in progress. It carries the text of the
// underlying failure (database, file or conversion) up to the one place that
// reports it.
class Failure : public std::exception
{
public:
    explicit Failure(QString text)
        : m_text(std::move(text))
        , m_utf8(m_text.toUtf8())
    { }

    const QString &text() const noexcept { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};
