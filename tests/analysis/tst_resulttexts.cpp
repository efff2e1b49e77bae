/*
 * Checks that analysis results keep untranslated source words and that the ResultTexts helpers
 * turn them into captions only when they are shown. The French catalogue is installed only around
 * CallLog::run, and the stored captions, cells and series titles are then compared with the
 * English source texts. The catalogue is installed again afterwards to check that the duration,
 * missed-calls and record helpers, and QCoreApplication::translate, give French text. init pins
 * the default locale to British English before each test, so number forms do not depend on the
 * machine.
 */
#include "analysis/resulttexts.h"
#include "analysis/resultwords.h"
#include "analysisfixture.h"

#include <QTranslator>
#include <QtTest>

#include <memory>

// Result words kept as source texts, captions made in the language of the moment.
class TestResultTexts : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test slot, so every test starts from the same locale whatever an earlier
    // one set.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void wordsAreTranslatedWhereShown();
};

void TestResultTexts::wordsAreTranslatedWhereShown()
{
    CallLog log;
    // A single call with a zero duration, the case the later checks count as one missed incoming
    // call.
    Call missed {QStringLiteral("1"), QStringLiteral("0145")};
    missed.duration = QStringLiteral("00:00:00");
    log.add({missed});
    QTranslator french;
    // TRANSLATIONS_DIR comes from the build; a catalogue that fails to load stops the test here
    // instead of making the French comparisons fail later for an unclear reason.
    QVERIFY(french.load(QStringLiteral("analysis_fr"), QStringLiteral(TRANSLATIONS_DIR)));
    QCoreApplication::installTranslator(&french);
    // The analysis runs while French is installed and the translator is removed right after, so
    // the checks below show that the stored words stay in the source language.
    const AnalysisResults results = log.run();
    QCoreApplication::removeTranslator(&french);
    QVERIFY2(results.succeeded(), qPrintable(results.error));

    // The results hold the source texts, whatever the language at run time...
    QCOMPARE(results.HG_Details.captions(), ResultWords::detailsHeader());
    QCOMPARE(results.HG_Details.text(0, 4), QStringLiteral("Incoming"));
    QCOMPARE(results.HG_Stats.text(3, 0), QStringLiteral("Total"));
    QCOMPARE(results.Chart_Days.series[0].title, QStringLiteral("Incoming"));
    QCOMPARE(ResultTexts::missed(results.missedListed),
             QStringLiteral("Missed incoming calls (1):"));

    // ... and are shown in the language of the moment.
    QCoreApplication::installTranslator(&french);
    QCOMPARE(QCoreApplication::translate("AnalysisResults", "Others..."),
             QStringLiteral("Autres..."));
    // duration translates only the day word, in both singular and plural, and leaves a time with
    // no days unchanged.
    QCOMPARE(ResultTexts::duration(QStringLiteral("2 days 07:33:20")),
             QStringLiteral("2 jours 07:33:20"));
    QCOMPARE(ResultTexts::duration(QStringLiteral("1 day 01:01:01")),
             QStringLiteral("1 jour 01:01:01"));
    QCOMPARE(ResultTexts::duration(QStringLiteral("01:02:05")), QStringLiteral("01:02:05"));
    QCOMPARE(ResultTexts::missed(results.missedListed),
             QStringLiteral("Appels entrants manqués (1) :"));
    // Only the start of the text is compared, and the full text is printed when it differs; one
    // record gives the singular "appel".
    QVERIFY2(ResultTexts::records(*results.records).startsWith(QStringLiteral("1 appel  (")),
             qPrintable(ResultTexts::records(*results.records)));
    // Built straight from five numbers; the first, 2, is the count that gives the plural "appels".
    QVERIFY(ResultTexts::records({2, 0, 0, 120, 6}).startsWith(QStringLiteral("2 appels  (")));
    // Removed so later tests run without the French catalogue.
    QCoreApplication::removeTranslator(&french);
}

// Returns a new test object that the caller owns, for a runner that runs several test classes.
std::unique_ptr<QObject> newTestResultTexts()
{
    return std::make_unique<TestResultTexts>();
}

#include "tst_resulttexts.moc"
