/*
 * Supports hashing and numbering of UTF-8 texts. It provides case folding with a byte-wise path
 * for ASCII, a place among 256 for the recent-party cache, and TextIndex. TextIndex is a linearly
 * probed open-addressing table that gives each distinct text a sequential number. Each slot holds
 * the number plus one and the high half of the hash, while the texts share one buffer delimited by
 * m_ends. insert grows the table before probing, so it is never more than three quarters full,
 * which is what lets the probe loop in slotOf end.
 */
#include "analysis/textkeys.h"

#include <QString>

#include <algorithm>

bool isCaseFolded(QUtf8StringView text)
{
    bool plain = true;
    for (const char c : text)
        plain = plain && quint8(c) < 0x80 && !(c >= 'A' && c <= 'Z');
    return plain;
}

QUtf8StringView foldCase(QUtf8StringView text, QByteArray &scratch)
{
    if (isCaseFolded(text))
        return text;
    bool ascii = true;
    for (const char c : text)
        ascii = ascii && quint8(c) < 0x80;
    // Non-ASCII text goes through QString, so the folding matches QString's case-insensitive
    // comparison.
    if (!ascii) {
        scratch = text.toString().toCaseFolded().toUtf8();
        return QUtf8StringView(scratch);
    }
    // For ASCII, folding only lowers A to Z, so the bytes are changed in place without a QString.
    scratch.resize(text.size());
    char *out = scratch.data();
    for (const char c : text)
        *out++ = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return QUtf8StringView(scratch);
}

size_t recentPartyPlace(QUtf8StringView text)
{
    size_t mark = size_t(text.size());
    // For "12": mark starts at 2, then 2*31+49 = 111, then 111*31+50 = 3491, and 3491 % 256 = 163.
    for (qsizetype at = std::max<qsizetype>(0, text.size() - 4); at < text.size(); ++at)
        mark = mark * 31 + quint8(text.data()[at]);
    return mark % 256;
}

namespace {

quint32 tagOf(size_t hash)
{
    // The low bits of the hash choose the slot, so the tag compares bits that the slot index does
    // not already share.
    return quint32(quint64(hash) >> 32);
}

} // namespace

size_t TextIndex::slotOf(QUtf8StringView text, size_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    const quint32 tag = tagOf(hash);
    // The probe always reaches a free slot, because insert keeps a quarter of the slots free.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.number == 0 || (slot.tag == tag && this->text(slot.number - 1) == text))
            return at;
    }
}

qsizetype TextIndex::find(QUtf8StringView text) const
{
    return find(text, TextKey::hashOf(text));
}

qsizetype TextIndex::find(QUtf8StringView text, size_t hash) const
{
    if (m_slots.empty())
        return -1;
    // A free slot holds number 0, which becomes -1.
    return qsizetype(m_slots[slotOf(text, hash)].number) - 1;
}

// The first insert grows the table from 0 to 1024 slots. With 1024 slots, adding the 769th text
// doubles the table, because (768 + 1) * 4 > 3072; this check runs even when the text is already
// present.
std::pair<qsizetype, bool> TextIndex::insert(QUtf8StringView text)
{
    // At most three quarters of the slots are taken.
    if ((m_ends.size() + 1) * 4 > m_slots.size() * 3)
        grow();
    const size_t hash = TextKey::hashOf(text);
    Slot &slot = m_slots[slotOf(text, hash)];
    if (slot.number != 0)
        return {qsizetype(slot.number) - 1, false};
    // Appending may reallocate m_texts, which moves the bytes that views from text() point at.
    m_texts.insert(m_texts.end(), text.data(), text.data() + text.size());
    m_ends.push_back(qsizetype(m_texts.size()));
    // Numbers are stored one-based, so that 0 can mark a free slot.
    slot = {quint32(m_ends.size()), tagOf(hash)};
    return {qsizetype(m_ends.size()) - 1, true};
}

void TextIndex::grow()
{
    // Sizes are powers of two (1024, then doubling), so masking wraps the probe around the table.
    std::vector<Slot> grown(std::max<size_t>(1024, m_slots.size() * 2), Slot {0, 0});
    const size_t mask = grown.size() - 1;
    for (size_t number = 0; number < m_ends.size(); ++number) {
        // Slots keep only the tag, so each full hash is computed again from its text.
        const size_t hash = TextKey::hashOf(text(qsizetype(number)));
        size_t at = hash & mask;
        // The texts are distinct, so the probe only needs a free slot and compares nothing.
        while (grown[at].number != 0)
            at = (at + 1) & mask;
        grown[at] = {quint32(number + 1), tagOf(hash)};
    }
    m_slots.swap(grown);
}
