#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

// Items of a separated text, as views into it. A call record line has about
// twenty fields, so the common case needs no allocation.
using TextItems = QVarLengthArray<QStringView, 24>;
// The same for single-byte (Latin-1) text.
using ByteItems = QVarLengthArray<QByteArrayView, 24>;

// Removes every character with a code of 32 or less from both ends.
QStringView trimControl(QStringView text);
QByteArrayView trimControl(QByteArrayView text);

// Splits at every separator: each item is trimmed, empty items inside the
// text are kept and an empty last item is dropped. "a,,b" gives three items,
// "a,b," two, ",a" two (the first empty), "" none.
TextItems splitTextViews(QStringView text, QChar separator);
ByteItems splitTextViews(QByteArrayView text, char separator);

QStringList SplitText(QStringView text, QChar separator);
