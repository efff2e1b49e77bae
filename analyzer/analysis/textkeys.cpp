#include "analysis/textkeys.h"

#include <QString>

void foldCase(QUtf8StringView text, QByteArray &folded)
{
    folded.resize(text.size());
    char *out = folded.data();
    bool ascii = true;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            *out++ = char(c - 'A' + 'a');
        else {
            ascii = ascii && quint8(c) < 0x80;
            *out++ = c;
        }
    }
    if (!ascii)
        folded = text.toString().toCaseFolded().toUtf8();
}
