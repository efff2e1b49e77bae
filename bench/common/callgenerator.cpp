/*
 * Produces a reproducible stream of synthetic exchange call lines from a seed. One splitmix64
 * generator drives everything: it builds the office's extensions and a pool of regular outside
 * contacts, then draws each call's day, hour, kind, party, rings and duration. Calls are gathered
 * first so they can be numbered in start order and given their second legs. They are then
 * reordered by end time, formatted field by field as Latin-1 text and handed to the sink one at a
 * time. The single Random is shared by reference with OutsideParties and the extension lambda, so
 * the order of the draws fixes the output.
 */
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

    // Each call advances the state by a fixed constant and mixes the result through two
    // xor-shift-multiply rounds, so the same seed always yields the same sequence.
    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0 <= value < bound
    qint64 below(qint64 bound) { return qint64((unsigned __int128)next() * quint64(bound) >> 64); }
    // Keeps the top 53 bits, the precision of a double, and scales them by 2^-53, giving a value
    // in [0, 1) that is never 1.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return unit() < probability; }
    // Favours small values: the few busy extensions and frequent contacts.
    qint64 skewed(qint64 bound)
    {
        // Raising a uniform value to the power 2.5 crowds it toward 0. With bound 3000, a draw of
        // 0.5 gives 3000 × 0.177 = 530, so half of all draws land below 530. The min keeps the
        // result at most bound - 1.
        return std::min<qint64>(qint64(bound * std::pow(unit(), 2.5)), bound - 1);
    }

private:
    quint64 m_state;
};

enum class Kind : quint8 { Incoming, Outgoing, Internal };

// An outside number: local and mobile numbers as dialed inside the country
// (0 and nine digits), international ones after the access code.
struct Number
{
    enum Type : quint8 { None, Local, Mobile, International };
    // Local and mobile digits lack the leading 0; numberText restores it by padding to ten digits.
    quint64 digits = 0;
    Type type = None;
    quint8 code = 0; // international: index of the calling code
    quint8 length = 0; // international: digits after the calling code
};

struct Record
{
    qint64 start; // seconds from the first day's midnight
    // Equals start plus rings plus duration; the lines are finally ordered by it.
    qint64 end;
    // Assigned only after the calls are sorted by start; a second leg copies its call's
    // identifier.
    qint64 id;
    // Counted as seconds, since they are added to start to reach end.
    qint32 rings;
    qint32 duration;
    Number external;
    quint8 extension; // index into the extensions
    quint8 other; // the second extension of internal calls and transfers
    Kind kind;
};

// Lies beyond the last office index, so it only ever marks the voicemail and is checked before any
// lookup in the office list.
constexpr quint8 voicemailExtension = 99;

// Calling codes with the share of the international calls that go to each.
struct CallingCode
{
    const char *code;
    int weight;
};
// The weights add up to 100, so each is the percentage of international calls that go to that
// code.
constexpr CallingCode callingCodes[]
    = {{"44", 14}, {"49", 14}, {"32", 12},  {"41", 9}, {"34", 9},  {"39", 8},
       {"1", 8},   {"352", 6}, {"351", 4},  {"31", 4}, {"212", 3}, {"216", 2},
       {"86", 2},  {"7", 1},   {"1242", 1}, {"81", 1}, {"55", 1},  {"213", 1}};

struct Extension
{
    QByteArray number;
    QByteArray name; // Latin-1
};

QList<Extension> extensions()
{
    const char16_t *const names[]
        = {u"Accueil",        u"Hélène Dubois",  u"José \"Pepe\" Núñez",
           u"Anaïs O'Connor", u"Björn Åkesson",  u"François Müller",
           u"Zoë D'Amico",    u"Renée Lefèvre",  u"Jérôme Gaëtan",
           u"Ève Château",    u"Ségolène Ruiz",  u"Noël \"Le Grand\" Faure",
           u"Chloé Béranger", u"Loïc Kerouédan", u"Åsa Ørsted",
           u"Maëlle Crête",   u"Ömer Çelik",     u"Íñigo Ibáñez",
           u"Côme L'Hôte",    u"Agnès Dupré",    u"Service Après-Vente",
           u"Comptabilité",   u"Direction",      u"Salle de réunion"};
    QList<Extension> list;
    // The 24 named extensions take 200 to 223 in order, and the loop fills 224 to 239 with generic
    // names, 40 in all. Index 0, number 200, is the reception that overflowing calls reach.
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

Number localNumber(Random &random)
{
    static const int leads[] = {1, 2, 3, 4, 5, 9};
    // A lead digit from the table plus eight random digits makes nine digits. Lead 3 and 12345678
    // give 312345678, printed as 0312345678.
    return {quint64(leads[random.below(std::size(leads))]) * 100000000
                + quint64(random.below(100000000)),
            Number::Local};
}

Number mobileNumber(Random &random)
{
    // The lead digit is 6 seven times in ten, otherwise 7, followed by eight random digits.
    return {(random.chance(0.7) ? 6u : 7u) * 100000000ull + quint64(random.below(100000000)),
            Number::Mobile};
}

Number internationalNumber(Random &random)
{
    static const int total = [] {
        int sum = 0;
        for (const CallingCode &code : callingCodes)
            sum += code.weight;
        return sum;
    }();
    // Subtracts weights in turn until pick falls inside one. Pick 30 minus 14 and minus 14 leaves
    // 2, which is below 12, so the index is 2 and the code is "32".
    qint64 pick = random.below(total);
    quint8 code = 0;
    while (pick >= callingCodes[code].weight)
        pick -= callingCodes[code++].weight;
    // Six to nine digits follow the calling code, and bound becomes 10^length. The drawn digits
    // therefore fit that many places once padded.
    const quint8 length = quint8(6 + random.below(4));
    qint64 bound = 1;
    for (int digit = 0; digit < length; ++digit)
        bound *= 10;
    return {quint64(random.below(bound)), Number::International, code, length};
}

// The outside parties of an office: a few thousand regular contacts of each
// type, whom a share of the calls reach, the busiest most often; every other
// call is with a number that is new.
class OutsideParties
{
public:
    explicit OutsideParties(Random &random)
        : m_random(random)
    {
        // The pools are built once, before any call is drawn, so their contents depend only on the
        // seed.
        for (int i = 0; i < 3000; ++i)
            m_regulars[Number::Local].push_back(localNumber(random));
        for (int i = 0; i < 1500; ++i)
            m_regulars[Number::Mobile].push_back(mobileNumber(random));
        for (int i = 0; i < 600; ++i)
            m_regulars[Number::International].push_back(internationalNumber(random));
    }

    // With probability regularShare the number comes from the pool, biased toward its first
    // entries by skewed. Otherwise a new random number of the requested type is made.
    Number pick(Number::Type type, double regularShare)
    {
        const std::vector<Number> &regulars = m_regulars[type];
        if (m_random.chance(regularShare))
            return regulars[size_t(m_random.skewed(qint64(regulars.size())))];
        switch (type) {
        case Number::Mobile:
            return mobileNumber(m_random);
        case Number::International:
            return internationalNumber(m_random);
        default:
            return localNumber(m_random);
        }
    }

private:
    Random &m_random;
    // Indexed by Number::Type; the None slot stays empty.
    std::vector<Number> m_regulars[4];
};

QByteArray numberText(const Number &number)
{
    switch (number.type) {
    case Number::None:
        return {};
    case Number::Local:
    case Number::Mobile:
        // Padding to ten digits restores the leading 0 that the stored digits lack.
        return QByteArray::number(number.digits).rightJustified(10, '0');
    case Number::International:
        // Access code, calling code, then the digits padded to the drawn length. Code "44", length
        // 7 and digits 12345 give 00440012345.
        return QByteArray(generatedIntlCode) + callingCodes[number.code].code
            + QByteArray::number(number.digits).rightJustified(number.length, '0');
    }
    return {};
}

qint32 talkTime(Random &random)
{
    // One call in 500 is a long one, lasting 3600 to 10799 s.
    if (random.chance(0.002))
        return qint32(3600 + random.below(2 * 3600));
    // Otherwise an exponential draw with a mean of 180 s. Because 1 - unit() lies in (0, 1], the
    // logarithm is defined; the result is clamped to 5 s through 3 h.
    return qint32(std::clamp(-std::log(1.0 - random.unit()) * 180.0, 5.0, 3.0 * 3600));
}

QByteArray clockText(qint64 seconds)
{
    // Hours wrap at 100 to keep two digits; 3725 s, for example, gives 01:02:05.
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
    OutsideParties outside(random);
    // A from later than to would give zero days or fewer, so at least one day is kept.
    const qint64 days = std::max<qint64>(options.from.daysTo(options.to) + 1, 1);
    // Calls by hour of the day: office hours, a lunch dip, a few at night.
    static const int hourWeights[24]
        = {1, 1, 1, 1, 1, 2, 4, 10, 40, 70, 80, 75, 45, 50, 75, 80, 70, 50, 25, 10, 5, 3, 2, 1};
    int weightTotal = 0;
    for (const int weight : hourWeights)
        weightTotal += weight;
    // Draws indices from 1 up. The reception at index 0 is never chosen here, only as the target
    // of an overflowing second leg.
    const auto extension = [&]() { return quint8(1 + random.skewed(office.size() - 1)); };

    // The calls as they start; a second leg follows for some incoming calls.
    struct Call
    {
        Record record;
        bool secondLeg;
    };
    std::vector<Call> calls;
    calls.reserve(size_t(options.calls));
    qint64 records = 0;
    // Each pass adds one call, counting two records when it has a second leg. A count of zero or
    // less yields no lines.
    while (records < options.calls) {
        qint64 day = random.below(days);
        // Weekends see a fifth of the calls of a working day.
        while (options.from.addDays(day).dayOfWeek() > 5 && !random.chance(0.2))
            day = random.below(days);
        qint64 pick = random.below(weightTotal);
        int hour = 0;
        // The same weighted walk as for calling codes picks the hour; the second within that hour
        // is uniform.
        while (pick >= hourWeights[hour])
            pick -= hourWeights[hour++];
        const qint64 start = day * 86400 + hour * 3600 + random.below(3600);

        // Starts as an incoming call with no outside number. It stays that way when the caller
        // withholds the number.
        Record record {start, 0, 0, 0, 0, {}, extension(), 0, Kind::Incoming};
        bool secondLeg = false;
        const double kind = random.unit();
        // Below 0.45 the call is incoming, from 0.45 to 0.8 outgoing, and internal for the rest.
        if (kind < 0.45) {
            // Callers: local 60 %, mobile 30 %, international 10 %; a few withhold their number.
            const double type = random.unit();
            if (!random.chance(0.03))
                record.external = outside.pick(type < 0.6       ? Number::Local
                                                   : type < 0.9 ? Number::Mobile
                                                                : Number::International,
                                               0.35);
            const double outcome = random.unit();
            // Missed calls keep a duration of 0, which later sends their second leg to the
            // reception.
            if (outcome < 0.09) {
                // Nobody answers; some of these overflow to the reception.
                record.rings = qint32(10 + random.below(30));
                secondLeg = random.chance(0.3);
            } else if (outcome < 0.13) {
                // The voicemail marker in other makes the line show the voicemail's number and
                // name instead of the extension's.
                record.other = voicemailExtension;
                record.rings = qint32(20 + random.below(10));
                record.duration = qint32(15 + random.below(80));
            } else {
                record.rings = qint32(random.below(20));
                record.duration = talkTime(random);
                secondLeg = random.chance(0.06); // transferred
            }
        } else if (kind < 0.8) {
            record.kind = Kind::Outgoing;
            const double type = random.unit();
            record.external = outside.pick(type < 0.6        ? Number::Local
                                               : type < 0.75 ? Number::Mobile
                                                             : Number::International,
                                           0.5);
            record.rings = qint32(random.below(20));
            record.duration = random.chance(0.1) ? 0 : talkTime(random);
        } else {
            record.kind = Kind::Internal;
            record.other = extension();
            record.rings = qint32(random.below(12));
            record.duration = random.chance(0.1) ? 0 : talkTime(random) / 2 + 5;
        }
        // Rings count as seconds before talking begins.
        record.end = record.start + record.rings + record.duration;
        // A second leg is refused when only one record remains, so the total is exactly
        // options.calls.
        calls.push_back({record, secondLeg && records + 1 < options.calls});
        records += calls.back().secondLeg ? 2 : 1;
    }

    // The exchange numbers the calls as they start; a second leg keeps the
    // number of its call and starts when the first leg ends.
    std::stable_sort(calls.begin(), calls.end(),
                     [](const Call &a, const Call &b) { return a.record.start < b.record.start; });
    std::vector<Record> lines;
    lines.reserve(size_t(options.calls));
    // Identifiers follow start order. The stable sort keeps equal starts in draw order, so the
    // numbering is reproducible.
    qint64 nextId = 1000001;
    for (Call &call : calls) {
        Record &record = call.record;
        record.id = nextId++;
        lines.push_back(record);
        if (call.secondLeg) {
            Record leg = record;
            leg.start = record.end;
            // A missed first leg (duration 0) overflows to index 0; an answered one goes to
            // another drawn extension.
            leg.extension = record.duration == 0 ? 0 : extension();
            leg.rings = qint32(random.below(8));
            leg.duration = talkTime(random);
            leg.end = leg.start + leg.rings + leg.duration;
            lines.push_back(leg);
        }
    }
    // Frees the call list before formatting, since lines now holds every record.
    std::vector<Call>().swap(calls);
    // Lines arrive as the calls end.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Record &a, const Record &b) { return a.end < b.end; });

    QList<QByteArray> dayTexts;
    // Second legs start when the first leg ends, which can be past the last day's midnight. The
    // table therefore runs two days beyond the period.
    for (qint64 day = 0; day <= days + 1; ++day)
        dayTexts.append(
            options.from.addDays(day).toString(QStringLiteral("yyyy/MM/dd")).toLatin1());
    // Its number is 299, and its name is the first 17 characters of the voicemail text.
    const Extension voicemail {"299", QByteArrayView(generatedVoicemail).first(17).toByteArray()};
    QByteArray line;
    for (const Record &record : lines) {
        const Extension &self = office[record.extension];
        // other is 0 for most incoming and outgoing calls; only internal lines print other's
        // number and name.
        const Extension &other
            = record.other == voicemailExtension ? voicemail : office[record.other];
        const QByteArray external = numberText(record.external);
        const bool incoming = record.kind == Kind::Incoming;
        const bool internal = record.kind == Kind::Internal;
        line.clear();
        // The date and start time come first, then duration and rings. The caller field holds the
        // outside number for incoming calls and the extension's own number otherwise.
        line += dayTexts[record.start / 86400] + ' ' + clockText(record.start % 86400) + ',';
        line += clockText(record.duration) + ',' + QByteArray::number(record.rings) + ',';
        line += (incoming ? external : self.number) + ',' + (incoming ? "I," : "O,");
        // The extension rung or answered, and the number dialed.
        if (incoming) {
            const Extension &answering = record.other == voicemailExtension ? voicemail : self;
            // The dialed field is a fixed digit prefix followed by the last three digits of the
            // answering number.
            line += answering.number + ",0145678" + answering.number.right(3) + ",,0,";
        } else if (internal) {
            // Internal calls put 1 in the flag field after the empty one; the other kinds put 0.
            line += other.number + ',' + other.number + ",,1,";
        } else {
            // Outgoing calls show the number reached, then the same number as dialed after the
            // outside-line prefix.
            line += external + ',' + generatedPrefix + external + ",,0,";
        }
        line += QByteArray::number(record.id) + ",,,";
        line
            += (incoming && record.other == voicemailExtension ? voicemail.name : self.name) + ",,";
        // The second name is filled only for internal calls.
        line += (internal ? other.name : QByteArray()) + ",A,,0";
        // line is reused for every record, so the view the sink receives stays meaningful only
        // during this call.
        sink(line);
    }
}
