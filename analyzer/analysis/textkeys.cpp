#include "textkeys.h"

#include <QString>

void foldCase(QUtf8StringView text, std::string &folded)
{
    folded.assign(text.data(), size_t(text.size()));
    bool ascii = true;
    for (char &c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (quint8(c) >= 0x80)
            ascii = false;
    }
    if (!ascii)
        folded = text.toString().toCaseFolded().toStdString();
}
