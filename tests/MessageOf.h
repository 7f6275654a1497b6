#pragma once

#include "framework/Errors.h"

#include <QString>

#include <functional>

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
        return QString::fromUtf8(error.what());
    }
    return QString();
}
