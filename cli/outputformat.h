#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The formats of the report command's --format (and of a scheduled report's
// Format=): the results as data, or the printed report.
enum class OutputFormat { Json, Csv, Html, Pdf, RichText };

// The format of a --format word; nothing for a word that names none.
std::optional<OutputFormat> outputFormatOf(const QString &name);
// The words, in the order the help gives them.
QStringList outputFormatWords();
