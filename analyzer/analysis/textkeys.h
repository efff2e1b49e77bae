#pragma once

#include <QByteArray>
#include <QHash>
#include <QUtf8StringView>

#include <string_view>

inline std::string_view textKey(QUtf8StringView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

// A hash key of a UTF-8 text. QByteArray's own hash is keyed against
// flooding and costs more than the rest of the call pass together; these
// keys hash with the standard library's plain hash instead.
struct TextKey
{
    QByteArray bytes;
    friend bool operator==(const TextKey &a, const TextKey &b) { return a.bytes == b.bytes; }
};

inline size_t qHash(const TextKey &key, size_t seed = 0) noexcept
{
    return std::hash<std::string_view> {}(textKey(key.bytes)) ^ seed;
}

template<typename Value> using TextKeyHash = QHash<TextKey, Value>;

// A key for a lookup that borrows the text it looks for, so the call pass
// allocates nothing for the records it only looks up.
inline TextKey borrowedKey(QUtf8StringView text)
{
    return {QByteArray::fromRawData(text.data(), text.size())};
}

// Folds letter case as QString::compare(..., Qt::CaseInsensitive) does, so
// that texts equal without regard to case get the same key. Phone numbers
// and call identifiers are plain ASCII and take the quick path; folded keeps
// its capacity from one call to the next.
void foldCase(QUtf8StringView text, QByteArray &folded);
