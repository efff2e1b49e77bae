#include <QtTest>
class TestShared : public QObject { Q_OBJECT private slots: void nothing() {} };
QTEST_GUILESS_MAIN(TestShared)
#include "tst_shared.moc"
