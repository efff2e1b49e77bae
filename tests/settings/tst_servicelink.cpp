#include "settings/servicelink.h"
#include "settingsfixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QtTest>

#include <memory>

// The sender of control commands to the collector service.
class TestServiceLink : public QObject
{
    Q_OBJECT

private slots:
    void productPortIsTheCollectorPort();
    void commandsGoOneConnectionEachInOrder();
    void nothingListeningDropsTheCommandSilently();
};

void TestServiceLink::productPortIsTheCollectorPort()
{
    QCOMPARE(ServiceLink().port(), quint16(9000));
}

void TestServiceLink::commandsGoOneConnectionEachInOrder()
{
    CommandReceiver receiver;
    ServiceLink link;
    link.setPort(receiver.port());
    // Asked for at once: the later ones wait for the first delivery.
    link.send(QStringLiteral("HX-PARAMS"));
    link.send(QStringLiteral("HX-TEST"));
    link.send(QStringLiteral("QF-ETPCI"));
    QVERIFY(!link.isIdle());
    QTRY_COMPARE(receiver.closedConnections(),
                 QList<QByteArray>({"HX-PARAMS\r\n", "HX-TEST\r\n", "QF-ETPCI\r\n"}));
    QTRY_VERIFY(link.isIdle());
}

void TestServiceLink::nothingListeningDropsTheCommandSilently()
{
    const quint16 port = freeTcpPort();
    ServiceLink link;
    link.setPort(port);
    link.send(QStringLiteral("HX-PARAMS"));
    QTRY_VERIFY(link.isIdle());
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox *>(window) || !window->isVisible());

    // The next command is delivered as soon as the service listens; the
    // dropped one is not tried again.
    CommandReceiver receiver(port);
    QCOMPARE(receiver.port(), port);
    link.send(QStringLiteral("HX-TEST"));
    QTRY_COMPARE(receiver.closedConnections(), QList<QByteArray>({"HX-TEST\r\n"}));
    QTRY_VERIFY(link.isIdle());
}

std::unique_ptr<QObject> newTestServiceLink()
{
    return std::make_unique<TestServiceLink>();
}

#include "tst_servicelink.moc"
