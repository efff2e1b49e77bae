#include "common/callgenerator.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// splitmix64: small, fast and the same everywhere, unlike the standard
// library's distributions.
class Random
{
public:
    explicit Random(quint64 seed)
        : m_state(seed)
    { }

    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 <= value < bound
    qint64 below(qint64 bound) { return qint64((unsigned __int128)next() * quint64(bound) >> 64); }
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return unit() < probability; }
    // Favours small values: the few busy extensions and frequent contacts.
    qint64 skewed(qint64 bound)
    {
        return std::min<qint64>(qint64(bound * std::pow(unit(), 2.5)), bound - 1);
    }

private:
    quint64 m_state;
};

enum class Kind : quint8 { Incoming, Outgoing, Internal };

struct Record
{
    qint64 start; // seconds from the first day's midnight
    qint64 end;
    qint64 id;
    qint32 rings;
    qint32 duration;
    qint32 external; // index into the external numbers, -1 for none
    quint8 extension; // index into the extensions
    quint8 other; // the second extension of internal calls and transfers
    Kind kind;
};

struct Extension
{
    QByteArray number;
    QByteArray name; // Latin-1
};

QList<Extension> extensions()
{
    const char16_t *const names[]
        = {u"Accueil",        u"Hélène Dubois", u"José \"Pepe\" Núñez",
           u"Anaïs O'Connor", u"Björn Åkesson", u"François Müller",
           u"Zoë D'Amico",    u"Renée Lefèvre", u"Jérôme Gaëtan",
           u"Ève Château",    u"Ségolène Ruiz", u"Noël \"Le Grand\" Faure",
           u"Chloé Béranger", u"Loïc Kerbœuf",  u"Åsa Ørsted",
           u"Maëlle Crête",   u"Ömer Çelik",    u"Íñigo Ibáñez",
           u"Côme L'Hôte",    u"Agnès Dupré",   u"Service Après-Vente",
           u"Comptabilité",   u"Direction",     u"Salle de réunion"};
    QList<Extension> list;
    int number = 200;
    for (const char16_t *name : names)
        list.append({QByteArray::number(number++), QString::fromUtf16(name).toLatin1()});
    while (number < 240) {
        list.append(
            {QByteArray::number(number), QByteArray("Poste ") + QByteArray::number(number)});
        ++number;
    }
    return list;
}

QList<QByteArray> externalNumbers(Random &random)
{
    static const char *const codes[]
        = {"1", "44", "49", "32", "352", "41", "34", "39", "1242", "212", "86", "7", "33"};
    QList<QByteArray> numbers;
    for (int i = 0; i < 20000; ++i) {
        QByteArray number;
        const double kind = random.unit();
        int digits = 8;
        if (kind < 0.55) {
            number = "0" + QByteArray::number(1 + random.below(5));
        } else if (kind < 0.8) {
            number = random.chance(0.7) ? "06" : "07";
        } else {
            number = QByteArray("00") + codes[random.below(std::size(codes))];
            digits = 6 + int(random.below(4));
        }
        for (int d = 0; d < digits; ++d)
            number += char('0' + random.below(10));
        numbers.append(number);
    }
    return numbers;
}

qint32 talkTime(Random &random)
{
    if (random.chance(0.002))
        return qint32(3600 + random.below(2 * 3600));
    return qint32(std::clamp(-std::log(1.0 - random.unit()) * 180.0, 5.0, 3.0 * 3600));
}

QByteArray clockText(qint64 seconds)
{
    const qint64 parts[] = {seconds / 3600 % 100, seconds / 60 % 60, seconds % 60};
    QByteArray text;
    for (const qint64 part : parts) {
        if (!text.isEmpty())
            text += ':';
        text += char('0' + part / 10);
        text += char('0' + part % 10);
    }
    return text;
}

} // namespace

void generateCallLines(const CallGeneratorOptions &options,
                       const std::function<void(QByteArrayView line)> &sink)
{
    Random random(options.seed);
    const QList<Extension> office = extensions();
    const QList<QByteArray> contacts = externalNumbers(random);
    const qint64 days = std::max<qint64>(options.from.daysTo(options.to) + 1, 1);
    // Calls by hour of the day: office hours, a lunch dip, a few at night.
    static const int hourWeights[24]
        = {1, 1, 1, 1, 1, 2, 4, 10, 40, 70, 80, 75, 45, 50, 75, 80, 70, 50, 25, 10, 5, 3, 2, 1};
    int weightTotal = 0;
    for (const int weight : hourWeights)
        weightTotal += weight;
    const auto extension = [&]() { return quint8(1 + random.skewed(office.size() - 1)); };

    std::vector<Record> records;
    records.reserve(size_t(options.calls));
    qint64 nextId = 1000001;
    while (qint64(records.size()) < options.calls) {
        qint64 day = random.below(days);
        // Weekends see a fifth of the calls of a working day.
        while (options.from.addDays(day).dayOfWeek() > 5 && !random.chance(0.2))
            day = random.below(days);
        qint64 pick = random.below(weightTotal);
        int hour = 0;
        while (pick >= hourWeights[hour])
            pick -= hourWeights[hour++];
        const qint64 start = day * 86400 + hour * 3600 + random.below(3600);

        Record record {start, 0, nextId++, 0, 0, -1, extension(), 0, Kind::Incoming};
        const double kind = random.unit();
        if (kind < 0.45) {
            record.external = random.chance(0.03) ? -1 : qint32(random.skewed(contacts.size()));
            record.rings = qint32(random.below(30));
            const double outcome = random.unit();
            if (outcome < 0.15) {
                record.duration = 0;
            } else if (outcome < 0.20) {
                record.other = 99; // the voicemail
                record.rings = qint32(20 + random.below(10));
                record.duration = qint32(15 + random.below(80));
            } else {
                record.duration = talkTime(random);
            }
        } else if (kind < 0.8) {
            record.kind = Kind::Outgoing;
            record.external = qint32(random.skewed(contacts.size()));
            record.rings = qint32(random.below(20));
            record.duration = random.chance(0.1) ? 0 : talkTime(random);
        } else {
            record.kind = Kind::Internal;
            record.other = extension();
            record.rings = qint32(random.below(12));
            record.duration = random.chance(0.1) ? 0 : talkTime(random) / 2 + 5;
        }
        record.end = record.start + record.rings + record.duration;
        records.push_back(record);

        // A missed call that overflows to the reception, or a transfer: a
        // second leg of the same call, starting later.
        if (record.kind == Kind::Incoming && record.other != 99
            && qint64(records.size()) < options.calls) {
            const bool overflow = record.duration == 0 && random.chance(0.4);
            const bool transfer = record.duration > 0 && random.chance(0.08);
            if (overflow || transfer) {
                Record leg = record;
                leg.start = record.end;
                leg.extension = overflow ? 0 : extension();
                leg.rings = qint32(random.below(8));
                leg.duration = talkTime(random);
                leg.end = leg.start + leg.rings + leg.duration;
                records.push_back(leg);
            }
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.end < b.end; });

    QList<QByteArray> dayTexts;
    for (qint64 day = 0; day <= days + 1; ++day)
        dayTexts.append(
            options.from.addDays(day).toString(QStringLiteral("yyyy/MM/dd")).toLatin1());
    const Extension voicemail {"299", QByteArrayView(generatedVoicemail).first(17).toByteArray()};
    QByteArray line;
    for (const Record &record : records) {
        const Extension &self = office[record.extension];
        const Extension &other = record.other == 99 ? voicemail : office[record.other];
        const QByteArray external = record.external >= 0 ? contacts[record.external] : QByteArray();
        const bool incoming = record.kind == Kind::Incoming;
        const bool internal = record.kind == Kind::Internal;
        line.clear();
        line += dayTexts[record.start / 86400] + ' ' + clockText(record.start % 86400) + ',';
        line += clockText(record.duration) + ',' + QByteArray::number(record.rings) + ',';
        line += (incoming ? external : self.number) + ',' + (incoming ? "I," : "O,");
        // The extension rung or answered, and the number dialed.
        if (incoming) {
            const Extension &answering = record.other == 99 ? voicemail : self;
            line += answering.number + ",0145678" + answering.number.right(3) + ",,0,";
        } else if (internal) {
            line += other.number + ',' + other.number + ",,1,";
        } else {
            line += external + ',' + generatedPrefix + external + ",,0,";
        }
        line += QByteArray::number(record.id) + ",,,";
        line += (incoming && record.other == 99 ? voicemail.name : self.name) + ",,";
        line += (internal ? other.name : QByteArray()) + ",A,,0";
        sink(line);
    }
}
