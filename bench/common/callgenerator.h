#pragma once

#include <QByteArrayView>
#include <QDate>

#include <functional>

// Realistic call record lines of an office exchange, as it sends them: 18
// comma-separated fields, Latin-1 text, in the order the calls end. About
// half the calls come in (some missed, some taken by the voicemail, some
// without caller number, some transferred to a second extension under the
// same call identifier), a third go out (local, mobile and international
// numbers dialed with the outside-line prefix), the rest are internal.
// Extension names carry accents and quotes. The same options give the same
// lines on every machine.
struct CallGeneratorOptions
{
    qint64 calls = 0; // records, second legs of transfers included
    QDate from;
    QDate to;
    quint64 seed = 1;
};

// The parameters that interpret these lines as meant: outside-line prefix,
// international access code, voicemail pick-up text (Answering_Machine).
inline constexpr char generatedPrefix[] = "0";
inline constexpr char generatedIntlCode[] = "00";
inline constexpr char generatedVoicemail[] = "Messagerie vocale (299)";

// Calls sink with every line, without its line end, in arrival order.
void generateCallLines(const CallGeneratorOptions &options,
                       const std::function<void(QByteArrayView line)> &sink);
