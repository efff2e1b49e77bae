#pragma once

#include <QValidator>

// Lets no more than a number of characters be typed. Unlike a line edit's
// maximum length it leaves a longer text put in by the program as it is, so
// a stored value is shown whole and saving it is refused rather than
// silently cut.
class MaxLengthValidator : public QValidator
{
    Q_OBJECT

public:
    MaxLengthValidator(int maxLength, QObject *parent);

    int maxLength() const { return m_maxLength; }
    State validate(QString &input, int &position) const override;

private:
    int m_maxLength;
};

// Turns every typed or pasted letter into a capital.
class UpperCaseValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
