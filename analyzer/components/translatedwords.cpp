/*
 * Translates result words in the AnalysisResults context and caches each translation under its
 * UTF-8 bytes.
 */
#include "components/translatedwords.h"

#include <QCoreApplication>

QString translatedResultWord(QUtf8StringView source)
{
    // translate() wants a terminated text.
    const QByteArray key(source.data(), source.size());
    return QCoreApplication::translate("AnalysisResults", key.constData());
}

QString translatedResultWord(const QString &source)
{
    return QCoreApplication::translate("AnalysisResults", source.toUtf8().constData());
}

const QString &ResultWordCache::translated(QUtf8StringView source)
{
    const std::string_view key(source.data(), size_t(source.size()));
    // The transparent Hash and equal_to<> let a string_view look up the map without building a
    // std::string. Only a miss copies the key.
    if (const auto found = m_words.find(key); found != m_words.end())
        return found->second;
    // References into an unordered_map survive rehashing, so the returned QString stays valid
    // until clear().
    return m_words.emplace(std::string(key), translatedResultWord(source)).first->second;
}
