#pragma once

#include <QByteArray>
#include <QHash>
#include <QUtf8StringView>

#include <string_view>
#include <utility>
#include <vector>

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

// A place among 256 for a text of an office's own parties (an extension's
// name or number), from its length and last bytes, which tell them apart: a
// cache of the last party found at each place finds nearly every one
// without hashing its text.
size_t recentPartyPlace(QUtf8StringView text);

// Folds letter case as QString::compare(..., Qt::CaseInsensitive) does, so
// that texts equal without regard to case get the same key. Phone numbers
// and call identifiers are plain ASCII without capitals and come back as
// they are; other texts are folded into scratch, which keeps its capacity
// from one call to the next. The result is valid while text and scratch are.
QUtf8StringView foldCase(QUtf8StringView text, QByteArray &scratch);
// Whether foldCase() gives the text back as it is.
bool isCaseFolded(QUtf8StringView text);

// Whether a text may be among those added, by a bit of its hash: a lookup
// that mostly finds nothing passes over most texts without a look into a
// large table, which misses the cache.
class HashFilter
{
public:
    void add(size_t hash) { m_bits[(hash >> 6) & (m_bits.size() - 1)] |= bitOf(hash); }
    bool mayHold(size_t hash) const
    {
        return m_bits[(hash >> 6) & (m_bits.size() - 1)] & bitOf(hash);
    }

private:
    static quint64 bitOf(size_t hash) { return quint64(1) << (hash & 63); }
    std::vector<quint64> m_bits = std::vector<quint64>(1 << 14); // 2^20 bits
};

// Numbers for texts: the first text added is 0, the next new one 1, and so
// on. Made for the hundreds of thousands of callers and call identifiers of
// a year: the texts share one buffer, so a new text costs no allocation of
// its own, and each slot of the open-addressing table carries a part of its
// text's hash, so that looking up a text that is not there, the common
// case, seldom reads more than the table.
class TextIndex
{
public:
    // The number of a text equal to this one byte for byte, or -1.
    qsizetype find(QUtf8StringView text) const;
    // The same, of a text whose TextKey::hashOf() the caller has at hand.
    qsizetype find(QUtf8StringView text, size_t hash) const;
    // The number of the text, added when it is new; second tells whether it was.
    std::pair<qsizetype, bool> insert(QUtf8StringView text);
    QUtf8StringView text(qsizetype number) const
    {
        const qsizetype begin = number > 0 ? m_ends[size_t(number - 1)] : 0;
        return QUtf8StringView(m_texts.data() + begin, m_ends[size_t(number)] - begin);
    }
    qsizetype size() const { return qsizetype(m_ends.size()); }

private:
    struct Slot
    {
        quint32 number; // + 1; 0 for a free slot
        quint32 tag; // the high half of the hash
    };
    // The slot that holds the text, or the free slot where it would go.
    size_t slotOf(QUtf8StringView text, size_t hash) const;
    void grow();

    // Per text, where it ends in m_texts: a text costs its bytes and these
    // eight more besides its slot. Growing the table hashes the texts again.
    std::vector<qsizetype> m_ends;
    std::vector<char> m_texts;
    std::vector<Slot> m_slots;
};
