/*
 * Two line-edit validators. One refuses any text longer than a fixed length; the other capitalizes
 * the input and keeps the cursor inside the new text.
 */
#include "settings/fieldvalidators.h"

MaxLengthValidator::MaxLengthValidator(int maxLength, QObject *parent)
    : QValidator(parent)
    , m_maxLength(maxLength)
{ }

QValidator::State MaxLengthValidator::validate(QString &input, int &) const
{
    return input.size() <= m_maxLength ? Acceptable : Invalid;
}

QValidator::State UpperCaseValidator::validate(QString &input, int &position) const
{
    input = input.toUpper();
    // A letter such as ß becomes two.
    position = std::min(position, int(input.size()));
    return Acceptable;
}
