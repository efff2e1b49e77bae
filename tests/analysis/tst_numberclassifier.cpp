/*
 * Data-driven checks of the number classifier. Each row gives an international prefix, a list of
 * country codes and a number, and expects a destination and, for international numbers, the
 * position of the matching code in that list. The test slot starts from the fixture's default
 * settings, replaces the prefix, codes, names and mobile prefixes, and classifies the number as
 * UTF-8 bytes.
 */
#include "analysis/numberclassifier.h"
#include "analysisfixture.h"

#include <QtTest>

#include <memory>

// International, mobile and local numbers, and their countries.
class TestNumberClassifier : public QObject
{
    Q_OBJECT

private slots:
    void numberClassification_data();
    void numberClassification();
};

void TestNumberClassifier::numberClassification_data()
{
    QTest::addColumn<QString>("intlCode");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("country");
    // The expected country is a position in this list: "0033123" gives 0, "00352123" gives 1, and
    // "00999", which matches no code, gives -1.
    const QStringList list = {QStringLiteral("33"), QStringLiteral("352")};
    const int local = int(Destination::Local);
    const int intl = int(Destination::International);
    const int mobile = int(Destination::Mobile);
    QTest::newRow("code 33") << "00" << list << "0033123" << intl << 0;
    QTest::newRow("code 352") << "00" << list << "00352123" << intl << 1;
    QTest::newRow("no code") << "00" << list << "00999" << intl << -1;
    const QStringList ordered = {QStringLiteral("1"), QStringLiteral("1242")};
    // The first listed code that fits wins, not the longest. With "1" first, "001242123" gives 0,
    // which is "1"; with the list reversed it still gives 0, which is now "1242".
    QTest::newRow("list order, not length") << "00" << ordered << "001242123" << intl << 0;
    const QStringList reversed = {QStringLiteral("1242"), QStringLiteral("1")};
    QTest::newRow("longer code first") << "00" << reversed << "001242123" << intl << 0;
    QTest::newRow("mobile") << "00" << list << "0612345" << mobile << -1;
    // "00612345" starts with both the prefix "00" and the mobile prefix "06", and the expected
    // result is international.
    QTest::newRow("international before mobile") << "00" << list << "00612345" << intl << -1;
    QTest::newRow("local") << "00" << list << "2612345" << local << -1;
    QTest::newRow("empty code: all international") << "" << list << "33123" << intl << 0;
    QTest::newRow("empty number") << "00" << list << "" << local << -1;
}

void TestNumberClassifier::numberClassification()
{
    QFETCH(QString, intlCode);
    QFETCH(QStringList, codes);
    QFETCH(QString, number);
    QFETCH(int, destination);
    QFETCH(int, country);
    AnalysisSettings settings = defaultSettings();
    settings.IntlCode = intlCode;
    settings.CountryCodes = codes;
    // The names repeat the codes because only the country index is compared.
    settings.CountryNames = codes;
    // The empty entry must not make every number mobile: "2612345" and the empty number both stay
    // local.
    settings.MobilePrefixes = {QStringLiteral("6"), QStringLiteral("06"), QString()};
    const NumberClassifier classifier(settings);
    QCOMPARE(int(classifier.destination(number.toUtf8())), destination);
    // The country is only checked for international numbers, so the -1 given for mobile and local
    // rows is never compared.
    if (classifier.isInternational(number.toUtf8()))
        QCOMPARE(classifier.countryOf(number.toUtf8()), country);
}

// Returns a new instance of the test object, owned by the caller.
std::unique_ptr<QObject> newTestNumberClassifier()
{
    return std::make_unique<TestNumberClassifier>();
}

#include "tst_numberclassifier.moc"
