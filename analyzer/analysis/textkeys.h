#pragma once

#include <QUtf8StringView>

#include <string>
#include <string_view>
#include <unordered_map>

// Hash maps keyed by UTF-8 texts that are looked up with views, so a lookup
// in the call pass allocates nothing.
struct TextKeyHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
};

template<typename Value>
using TextKeyMap = std::unordered_map<std::string, Value, TextKeyHash, std::equal_to<>>;

inline std::string_view textKey(QUtf8StringView text)
{
    return std::string_view(text.data(), size_t(text.size()));
}

// Folds letter case as QString::compare(..., Qt::CaseInsensitive) does, so
// that texts equal without regard to case get the same key. Phone numbers
// and call identifiers are plain ASCII and take the quick path.
void foldCase(QUtf8StringView text, std::string &folded);
