#pragma once

#include <QByteArray>
#include <QHash>
#include <QUtf8StringView>

#include <string_view>

inline std::string_view textKey(QUtf8StringView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

// A hash key of a UTF-8 text with its hash. QByteArray's own hash is keyed
// against flooding and costs more than the rest of the call pass together;
// these keys hash once with the standard library's plain hash, and a probe
// compares the hashes before the bytes.
struct TextKey
{
    QByteArray bytes;
    size_t hash = 0;

    static size_t hashOf(QUtf8StringView text)
    {
        return std::hash<std::string_view> {}(textKey(text));
    }
    // A key that owns a copy of the text.
    static TextKey copyOf(QUtf8StringView text)
    {
        return {QByteArray(text.data(), text.size()), hashOf(text)};
    }
    // A key for a lookup, borrowing the text it looks for: the call pass
    // allocates nothing for the records it only looks up.
    static TextKey borrowing(QUtf8StringView text)
    {
        return {QByteArray::fromRawData(text.data(), text.size()), hashOf(text)};
    }

    friend bool operator==(const TextKey &a, const TextKey &b)
    {
        return a.hash == b.hash && a.bytes == b.bytes;
    }
};

inline size_t qHash(const TextKey &key, size_t seed = 0) noexcept
{
    return key.hash ^ seed;
}

template<typename Value> using TextKeyHash = QHash<TextKey, Value>;

// Folds letter case as QString::compare(..., Qt::CaseInsensitive) does, so
// that texts equal without regard to case get the same key. Phone numbers
// and call identifiers are plain ASCII and take the quick path; folded keeps
// its capacity from one call to the next.
void foldCase(QUtf8StringView text, QByteArray &folded);
