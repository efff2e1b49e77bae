/*
 * Maps the report command's --format words to OutputFormat through one table. The same table
 * yields the words for help and error text, in its order: json, csv, pdf, html, rtf.
 */
#include "cli/outputformat.h"

#include <utility>

namespace {

const std::pair<QLatin1String, OutputFormat> formats[] = {
    {QLatin1String("json"), OutputFormat::Json},    {QLatin1String("csv"), OutputFormat::Csv},
    {QLatin1String("pdf"), OutputFormat::Pdf},      {QLatin1String("html"), OutputFormat::Html},
    {QLatin1String("rtf"), OutputFormat::RichText},
};

} // namespace

std::optional<OutputFormat> outputFormatOf(const QString &name)
{
    // Matching is exact and case-sensitive; a word that names no format gives nothing.
    for (const auto &[formatName, format] : formats)
        if (name == formatName)
            return format;
    return std::nullopt;
}

QStringList outputFormatWords()
{
    QStringList words;
    for (const auto &formatName : formats)
        words.append(formatName.first);
    return words;
}
