#pragma once

#include <QString>
#include <QUtf8StringView>

#include <string>
#include <string_view>
#include <unordered_map>

// The words of a report's results (column captions, row titles, directions,
// "Others...", series titles) are the analysis's English source texts. They
// are translated where they are shown, so that a language switch needs no
// new run.
QString translatedResultWord(QUtf8StringView source);
QString translatedResultWord(const QString &source);

// Which cells of a grid column, or which labels of a pie, hold such words:
// none, every one, or only the last (the "Others..." row of a top-caller list).
// Durations: every cell is a summed duration whose day word is shown in the
// interface language ("2 days 07:33:20").
enum class WordCells { None, All, LastOnly, Durations };

// The translations of the words a grid or chart has shown, looked up once
// per language, so that showing a word again costs no allocation.
class ResultWordCache
{
public:
    const QString &translated(QUtf8StringView source);
    // Forgets every translation, as a language change must.
    void clear() { m_words.clear(); }

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept
        {
            return std::hash<std::string_view>()(text);
        }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_words;
};
