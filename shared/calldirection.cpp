/*
 * Maps CallDirection to and from the one-digit codes stored in Call_Direction, and to an
 * untranslated English word. None maps to an empty code or word, and any unknown code maps back to
 * None.
 */
#include "shared/calldirection.h"

#include <QCoreApplication>

QStringView directionCode(CallDirection direction)
{
    switch (direction) {
    case CallDirection::Incoming:
        return u"0";
    case CallDirection::Outgoing:
        return u"1";
    case CallDirection::Internal:
        return u"2";
    case CallDirection::None:
        break;
    }
    return {};
}

CallDirection directionFromCode(QStringView code)
{
    if (code == u"0")
        return CallDirection::Incoming;
    if (code == u"1")
        return CallDirection::Outgoing;
    if (code == u"2")
        return CallDirection::Internal;
    // The comparison is exact, so " 0", "00" or an empty code all give None.
    return CallDirection::None;
}

const char *directionWord(CallDirection direction)
{
    switch (direction) {
    case CallDirection::Incoming:
        return QT_TRANSLATE_NOOP("AnalysisResults", "Incoming");
    case CallDirection::Outgoing:
        return QT_TRANSLATE_NOOP("AnalysisResults", "Outgoing");
    case CallDirection::Internal:
        return QT_TRANSLATE_NOOP("AnalysisResults", "Internal");
    case CallDirection::None:
        break;
    }
    return "";
}
