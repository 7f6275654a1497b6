/*
 * An integer outside the limits passes validate as Intermediate, and fixup then clamps it.
 */
#include "widgets/framework/SpinEdit.h"

#include <algorithm>

QValidator::State TSpinEdit::validate(QString& Text, int& Pos) const
{
    const QValidator::State state = QSpinBox::validate(Text, Pos);
    bool number = false;
    Text.toInt(&number);
    // Digits that overflow int fail toInt, so Invalid stands.
    return state == QValidator::Invalid && number ? QValidator::Intermediate : state;
}

void TSpinEdit::fixup(QString& Text) const
{
    bool number = false;
    const int value = Text.toInt(&number);
    // With limits 1 to 10, 50 becomes 10.
    if (number)
        Text = textFromValue(std::clamp(value, minimum(), maximum()));
    else
        QSpinBox::fixup(Text);
}
