#pragma once

#include <QtGlobal>

#include <QStringView>

// The direction of a call as Calls stores it in Call_Direction.
enum class CallDirection { None, Incoming, Outgoing, Internal };

// "0", "1", "2"; empty for None.
QStringView directionCode(CallDirection direction);
// The direction of a stored code; None for anything else.
CallDirection directionFromCode(QStringView code);

// "Incoming", "Outgoing", "Internal" (empty for None): the untranslated word.
// The words are marked for translation in the context "AnalysisResults",
// where the analyzer translates them when it shows them; the collector's
// messages use them as they stand.
const char *directionWord(CallDirection direction);
