#pragma once

#include <QSpinBox>

// A spin box that takes any whole number typed and brings it to the nearest
// limit when the field is left, instead of refusing the keystroke.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString& Text, int& Pos) const override;
    void fixup(QString& Text) const override;
};
