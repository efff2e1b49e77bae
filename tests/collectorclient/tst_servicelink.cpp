#include "collectorclient/servicelink.h"
#include "support/collectorstandin.h"
#include "support/testdatadir.h"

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
    CollectorStandIn receiver;
    ServiceLink link;
    link.setPort(receiver.port());
    // Asked for at once: the later ones wait for the first delivery.
    link.send(ControlCommand::Params);
    link.send(ControlCommand::Test);
    link.send(ControlCommand::Alerts);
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
    link.send(ControlCommand::Params);
    QTRY_VERIFY(link.isIdle());
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox *>(window) || !window->isVisible());

    // The next command is delivered as soon as the service listens; the
    // dropped one is not tried again.
    CollectorStandIn receiver(port);
    QCOMPARE(receiver.port(), port);
    link.send(ControlCommand::Test);
    QTRY_COMPARE(receiver.closedConnections(), QList<QByteArray>({"HX-TEST\r\n"}));
    QTRY_VERIFY(link.isIdle());
}

std::unique_ptr<QObject> newTestServiceLink()
{
    return std::make_unique<TestServiceLink>();
}

#include "tst_servicelink.moc"
