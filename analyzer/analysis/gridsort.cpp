#include "analysis/gridsort.h"

#include "analysis/textkeys.h"
#include "shared/calltexts.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Counts per position with prefix sums and the search for the k-th free slot.
class FenwickTree
{
public:
    // size positions holding 0, or 1 with ones; the storage is kept between uses.
    void reset(size_t size, bool ones = false)
    {
        m_tree.assign(size + 1, 0);
        if (ones)
            fillOnes();
    }

    void add(size_t index, qint64 delta)
    {
        for (size_t i = index + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += delta;
    }

    // Sum of the positions before index.
    qint64 prefix(size_t index) const
    {
        qint64 sum = 0;
        for (size_t i = index; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

    // The position where the prefix sum reaches k + 1 (positions hold 0 or 1).
    size_t findKth(qint64 k) const
    {
        size_t position = 0;
        size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2) {
            const size_t next = position + step;
            if (next < m_tree.size() && m_tree[next] <= k) {
                position = next;
                k -= m_tree[next];
            }
        }
        return position;
    }

private:
    void fillOnes()
    {
        for (size_t i = 1; i < m_tree.size(); ++i) {
            m_tree[i] += 1;
            const size_t parent = i + (i & (~i + 1));
            if (parent < m_tree.size())
                m_tree[parent] += m_tree[i];
        }
    }

    std::vector<qint64> m_tree;
};

// Dense ranks 0..n-1 of the keys, equal keys sharing a rank.
template<typename Less> std::vector<qint64> denseRanks(size_t count, Less less)
{
    std::vector<qsizetype> byKey(count);
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), less);
    std::vector<qint64> ranks(count);
    qint64 rank = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0 && less(byKey[k - 1], byKey[k]))
            ++rank;
        ranks[size_t(byKey[k])] = rank;
    }
    return ranks;
}

// Dense ranks of numbers, the better one first: a counting pass when they
// span a range not much larger than their count (ranks, counts of calls,
// rings), else a sort. Numbers are only compared, never subtracted.
std::vector<qint64> denseValueRanks(const std::vector<qint64> &values, Qt::SortOrder order)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const quint64 span = quint64(*high) - quint64(*low);
    if (span / 4 >= values.size()) {
        return order == Qt::AscendingOrder
            ? denseRanks(
                values.size(),
                [&](qsizetype a, qsizetype b) { return values[size_t(a)] < values[size_t(b)]; })
            : denseRanks(values.size(), [&](qsizetype a, qsizetype b) {
                  return values[size_t(b)] < values[size_t(a)];
              });
    }
    std::vector<qint64> rankOf(size_t(span) + 1, 0);
    for (const qint64 value : values)
        rankOf[size_t(quint64(value) - quint64(*low))] = 1;
    qint64 rank = 0;
    const auto assign = [&](qint64 &slot) {
        if (slot != 0)
            slot = ++rank;
    };
    if (order == Qt::AscendingOrder)
        std::for_each(rankOf.begin(), rankOf.end(), assign);
    else
        std::for_each(rankOf.rbegin(), rankOf.rend(), assign);
    std::vector<qint64> ranks(values.size());
    for (size_t p = 0; p < values.size(); ++p)
        ranks[p] = rankOf[size_t(quint64(values[p]) - quint64(*low))] - 1;
    return ranks;
}

// When every key has ASCII digits at the same places and the same ASCII
// punctuation or blank everywhere else (dates, times, amounts of one width),
// any collation orders them like their bytes, and only identical keys are
// equal; the collator is then not needed. Their digits read as one number
// then order them as their bytes do, and numbers rank without comparing
// strings (a duration hh:mm:ss spans less than a million values, which the
// counting pass ranks at once). No value when the keys are not of that form
// or carry more digits than a 64-bit number holds.
std::optional<std::vector<qint64>> digitValues(const std::vector<std::string_view> &keys)
{
    if (keys.empty())
        return std::vector<qint64>();
    const std::string_view first = keys.front();
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    int digits = 0;
    for (const char c : first) {
        const bool punctuation
            = (c >= 0x20 && c < 0x7f) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z');
        if (isDigit(c))
            ++digits;
        else if (!punctuation)
            return std::nullopt;
    }
    if (digits > 18)
        return std::nullopt;
    std::vector<qint64> values(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        const std::string_view key = keys[k];
        if (key.size() != first.size())
            return std::nullopt;
        qint64 value = 0;
        for (size_t i = 0; i < key.size(); ++i) {
            const bool digitHere = isDigit(key[i]);
            if (digitHere != isDigit(first[i]) || (!digitHere && key[i] != first[i]))
                return std::nullopt;
            if (digitHere)
                value = value * 10 + (key[i] - '0');
        }
        values[k] = value;
    }
    return values;
}

// Orders texts as QCollator(QLocale()) with letter case ignored does. Most
// texts of a details column (phone numbers) are ordered by plain bytes under
// any collation: under the C locale the ASCII texts, once their capitals are
// lowered; under the others the texts of ASCII digits only. Those are sorted
// by their bytes, the others with the collator, and the two sorted lists
// merged with it, so the collator sees only a few of the comparisons.
class TextOrder
{
public:
    explicit TextOrder(const std::vector<std::string_view> &texts)
        : m_texts(texts)
        , m_collator(QLocale())
        , m_c(m_collator.locale().language() == QLocale::C)
        , m_strings(texts.size())
        , m_plainKeys(texts.size())
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    // Dense ranks: equal texts share one, a smaller one sorts first.
    std::vector<qint64> ranks()
    {
        std::vector<qsizetype> plain;
        std::vector<qsizetype> other;
        for (size_t i = 0; i < m_texts.size(); ++i) {
            if (std::optional<std::string> key = plainKey(m_texts[i])) {
                m_plainKeys[i] = std::move(*key);
                plain.push_back(qsizetype(i));
            } else {
                other.push_back(qsizetype(i));
            }
        }
        std::sort(plain.begin(), plain.end(), [&](qsizetype a, qsizetype b) {
            return m_plainKeys[size_t(a)] < m_plainKeys[size_t(b)];
        });
        if (!m_c) {
            m_sortKeys.resize(m_texts.size());
            for (const qsizetype i : other)
                m_sortKeys[size_t(i)] = m_collator.sortKey(string(size_t(i)));
        }
        std::sort(other.begin(), other.end(),
                  [&](qsizetype a, qsizetype b) { return compare(a, b) < 0; });
        std::vector<qsizetype> sorted(m_texts.size());
        std::merge(plain.begin(), plain.end(), other.begin(), other.end(), sorted.begin(),
                   [&](qsizetype a, qsizetype b) { return compare(a, b) < 0; });
        std::vector<qint64> ranks(m_texts.size());
        qint64 rank = 0;
        for (size_t k = 0; k < sorted.size(); ++k) {
            if (k > 0 && compare(sorted[k - 1], sorted[k]) != 0)
                ++rank;
            ranks[size_t(sorted[k])] = rank;
        }
        return ranks;
    }

private:
    // The bytes that order a text among the other texts that have such a key.
    std::optional<std::string> plainKey(std::string_view text) const
    {
        std::string key(text);
        for (char &c : key) {
            const bool digit = c >= '0' && c <= '9';
            if (!m_c && !digit)
                return std::nullopt;
            if (quint8(c) >= 0x80)
                return std::nullopt;
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        }
        if (key.empty())
            return std::nullopt;
        return key;
    }

    const QString &string(size_t i)
    {
        if (m_strings[i].isNull())
            m_strings[i] = QString::fromUtf8(m_texts[i].data(), qsizetype(m_texts[i].size()));
        return m_strings[i];
    }

    int compare(qsizetype a, qsizetype b)
    {
        const std::string &plainA = m_plainKeys[size_t(a)];
        const std::string &plainB = m_plainKeys[size_t(b)];
        if (!plainA.empty() && !plainB.empty())
            return plainA.compare(plainB);
        if (!m_c && plainA.empty() && plainB.empty())
            return m_sortKeys[size_t(a)]->compare(*m_sortKeys[size_t(b)]);
        return m_collator.compare(string(size_t(a)), string(size_t(b)));
    }

    const std::vector<std::string_view> &m_texts;
    QCollator m_collator;
    const bool m_c;
    std::vector<QString> m_strings;
    std::vector<std::string> m_plainKeys; // empty for the texts without one
    std::vector<std::optional<QCollatorSortKey>> m_sortKeys; // of the texts without a plain key
};

// Numbers that order the keys as the collation does, equal for equal keys.
std::vector<qint64> textRanks(const std::vector<std::string_view> &keys)
{
    if (std::optional<std::vector<qint64>> values = digitValues(keys))
        return std::move(*values);

    // A details table repeats its callers and numbers many times: the
    // distinct texts are ranked, then every row takes its text's rank.
    TextIndex distinct;
    std::vector<qsizetype> rowDistinct(keys.size());
    for (size_t row = 0; row < keys.size(); ++row)
        rowDistinct[row]
            = distinct.insert(QUtf8StringView(keys[row].data(), keys[row].size())).first;
    std::vector<std::string_view> texts(size_t(distinct.size()));
    for (qsizetype i = 0; i < distinct.size(); ++i)
        texts[size_t(i)] = textKey(distinct.text(i));
    const std::vector<qint64> distinctRanks = TextOrder(texts).ranks();
    std::vector<qint64> ranks(keys.size());
    for (size_t row = 0; row < keys.size(); ++row)
        ranks[row] = distinctRanks[size_t(rowDistinct[row])];
    return ranks;
}

std::vector<qint64> numericRanks(const GridTable &grid, int column)
{
    std::vector<qint64> values(size_t(grid.rowCount()));
    for (qsizetype row = 0; row < grid.rowCount(); ++row)
        values[size_t(row)] = readWholeNumber(grid.textUtf8(row, column)).value_or(0);
    return values;
}

// Seconds of "hh:mm:ss" or "N day hh:mm:ss" / "N days hh:mm:ss" as
// durationText writes them; hundredths of "d.dd %" as percentText writes it,
// whatever the locale's decimal point.
std::optional<qint64> amountOf(QUtf8StringView text)
{
    const QByteArrayView bytes(text.data(), text.size());
    if (bytes.endsWith(" %")) {
        const QByteArrayView number = bytes.chopped(2);
        if (number.size() < 4 || !std::isdigit(quint8(number[number.size() - 1]))
            || !std::isdigit(quint8(number[number.size() - 2])))
            return std::nullopt;
        const std::optional<qint64> whole = readWholeNumber(number.chopped(3));
        const std::optional<qint64> hundredths = readWholeNumber(number.last(2));
        if (!whole || !hundredths)
            return std::nullopt;
        return *whole * 100 + *hundredths;
    }
    const qsizetype blank = bytes.lastIndexOf(' ');
    const std::optional<int> time = readDurationText(bytes.sliced(blank + 1));
    if (!time)
        return std::nullopt;
    if (blank < 0)
        return *time;
    const qsizetype daysEnd = bytes.indexOf(' ');
    const QByteArrayView word = bytes.sliced(daysEnd + 1, blank - daysEnd - 1);
    const std::optional<qint64> days = readWholeNumber(bytes.first(daysEnd));
    if (!days || (word != "day" && word != "days"))
        return std::nullopt;
    return *days * 24 * 3600 + *time;
}

std::vector<qint64> amountRanks(const GridTable &grid, int column)
{
    std::vector<qint64> values(size_t(grid.rowCount()));
    for (qsizetype row = 0; row < grid.rowCount(); ++row)
        values[size_t(row)] = amountOf(grid.textUtf8(row, column)).value_or(-1);
    return values;
}

std::string_view utf8View(QUtf8StringView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

} // namespace

GridSortKey detailsSortKey(int column)
{
    if (column == 3)
        return GridSortKey::Numeric;
    if (column == 1 || column == 2)
        return GridSortKey::DateTime;
    return GridSortKey::Text;
}

// The rule that gives the exchange loop's order, the proof that it does and
// how it is computed in O(n log n): docs/exchange-sort.md.
std::vector<qsizetype> exchangeSortOrder(const std::vector<qint64> &ranks, Qt::SortOrder order)
{
    const size_t count = ranks.size();
    if (count == 0)
        return {};
    // Dense ranks in which a smaller rank is the better key, the one the loop
    // carries forward.
    const std::vector<qint64> dense = denseValueRanks(ranks, order);
    const size_t groups = size_t(*std::max_element(dense.begin(), dense.end())) + 1;

    // better[p]: rows before p with a better key; betterTotal[v]: all rows
    // better than group v.
    std::vector<qint64> better(count);
    FenwickTree seen;
    seen.reset(groups);
    for (size_t p = 0; p < count; ++p) {
        better[p] = seen.prefix(size_t(dense[p]));
        seen.add(size_t(dense[p]), 1);
    }
    std::vector<qint64> groupSize(groups, 0);
    for (const qint64 group : dense)
        ++groupSize[size_t(group)];
    std::vector<qint64> groupStart(groups, 0);
    for (size_t v = 1; v < groups; ++v)
        groupStart[v] = groupStart[v - 1] + groupSize[v - 1];

    std::vector<qsizetype> byGroup(count);
    std::vector<qint64> fill = groupStart;
    for (size_t p = 0; p < count; ++p)
        byGroup[size_t(fill[size_t(dense[p])]++)] = qsizetype(p);

    // Each group ends as the queue that the walk over its rows and the better
    // rows builds: a row of the group joins at the back, a better row moves
    // the front to the back. The queue is a list read from a head index, so
    // a join is an insertion at the head; the insertions are replayed backwards
    // over the free slots to give every row its place.
    std::vector<qsizetype> result(count);
    std::vector<qint64> insertAt;
    std::vector<qsizetype> placed;
    FenwickTree freeSlots;
    for (size_t v = 0; v < groups; ++v) {
        const size_t first = size_t(groupStart[v]);
        const size_t size = size_t(groupSize[v]);
        if (size == 1) {
            result[first] = byGroup[first];
            continue;
        }
        insertAt.assign(size, 0);
        qint64 head = 0;
        for (size_t k = 0; k < size; ++k) {
            const size_t p = size_t(byGroup[first + k]);
            if (k > 0)
                head = (head + better[p] - better[size_t(byGroup[first + k - 1])]) % qint64(k);
            insertAt[k] = head;
            ++head;
        }
        const qint64 trailing = groupStart[v] - better[size_t(byGroup[first + size - 1])];
        head = (head + trailing) % qint64(size);

        placed.assign(size, 0);
        freeSlots.reset(size, true);
        for (size_t k = size; k-- > 0;) {
            const size_t slot = freeSlots.findKth(insertAt[k]);
            placed[slot] = byGroup[first + k];
            freeSlots.add(slot, -1);
        }
        for (size_t k = 0; k < size; ++k)
            result[first + k] = placed[(size_t(head) + k) % size];
    }
    return result;
}

void sortGridRows(GridTable &grid, int column, GridSortKey key, Qt::SortOrder order)
{
    const qsizetype dataRows = grid.rowCount();
    if (dataRows < 2)
        return;
    std::vector<qint64> ranks;
    if (key == GridSortKey::Numeric) {
        ranks = numericRanks(grid, column);
    } else if (key == GridSortKey::Amount) {
        ranks = amountRanks(grid, column);
    } else {
        std::vector<std::string_view> keys(static_cast<size_t>(dataRows));
        std::string joined;
        if (key == GridSortKey::DateTime) {
            std::vector<size_t> ends(static_cast<size_t>(dataRows));
            for (qsizetype row = 0; row < dataRows; ++row) {
                joined += utf8View(grid.textUtf8(row, 1));
                joined += ' ';
                joined += utf8View(grid.textUtf8(row, 2));
                ends[size_t(row)] = joined.size();
            }
            size_t begin = 0;
            for (size_t k = 0; k < ends.size(); ++k) {
                keys[k] = std::string_view(joined).substr(begin, ends[k] - begin);
                begin = ends[k];
            }
        } else {
            for (qsizetype row = 0; row < dataRows; ++row)
                keys[size_t(row)] = utf8View(grid.textUtf8(row, column));
        }
        ranks = textRanks(keys);
    }
    grid.permuteRows(0, exchangeSortOrder(ranks, order));
}
