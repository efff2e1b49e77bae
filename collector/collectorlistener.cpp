#include "collector/collectorlistener.h"

void CollectorListener::incomingConnection(qintptr socketDescriptor)
{
    emit connectionAccepted(socketDescriptor);
}
