#pragma once

#include <QByteArrayView>
#include <QDate>

#include <functional>

// Call record lines of an office exchange over a period, as it sends them:
// 18 comma-separated fields, Latin-1 text, in the order the calls end, with
// call identifiers numbered in the order the calls start. The mix is an
// office's: about 45 % of the calls come in, mostly from numbers that call
// once (some missed, some taken by the voicemail, a few without caller
// number, some transferred or overflowing to the reception as a second leg
// under the same call identifier); a third go out, about 60 % to local, 15 %
// to mobile and 25 % to international numbers as the analysis classifies
// them with the parameters below, dialed after the outside-line prefix; the
// rest are internal. A few thousand regular contacts make the top callers.
// Extension names carry accents and quotes. The same options give the same
// lines on every machine.
struct CallGeneratorOptions
{
    qint64 calls = 0; // records, second legs of transfers included
    QDate from;
    QDate to;
    quint64 seed = 1;
};

// The parameters that interpret these lines as meant, for a local country
// whose mobile numbers begin with 06 or 07 (France in the installation
// data): outside-line prefix, international access code, voicemail pick-up
// text (Answering_Machine).
inline constexpr char generatedPrefix[] = "9";
inline constexpr char generatedIntlCode[] = "00";
inline constexpr char generatedCountry[] = "France";
inline constexpr char generatedVoicemail[] = "Messagerie vocale (299)";

// Calls sink with every line, without its line end, in arrival order.
void generateCallLines(const CallGeneratorOptions &options,
                       const std::function<void(QByteArrayView line)> &sink);
