#pragma once

#include "core/errors/Errors.h"
#include "reports/ErrorText.h"

#include <QString>

#include <functional>

// The messages of the run-time errors that carry no text of the user's.
inline const QString RangeMessage = QStringLiteral("範囲チェックエラー");
inline const QString IntOverflowMessage = QStringLiteral("整数のオーバーフロー");
inline const QString FloatOverflowMessage = QStringLiteral("浮動小数点数のオーバーフロー");
inline const QString FloatUnderflowMessage = QStringLiteral("浮動小数点数のアンダーフロー");
inline const QString InvalidOpMessage = QStringLiteral("不正な浮動小数点数演算命令");
inline const QString ZeroDivideMessage = QStringLiteral("0 による浮動小数点数除算");

// The message of the run-time error that Action raises, or "" when it
// raises none.
inline QString MessageOf(const std::function<void()>& Action)
{
    try
    {
        Action();
    }
    catch (const Core::TRunError& error)
    {
        return QString::fromStdString(ErrorText(error, Core::TLanguage::Japanese));
    }
    return QString();
}
