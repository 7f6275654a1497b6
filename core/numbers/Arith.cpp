#include "core/numbers/Arith.h"

#include "core/errors/Errors.h"

#include <cmath>
#include <limits>

namespace Core
{

namespace
{

std::int32_t ToInt32(double Whole)
{
    // 2^63 is exact in a double; anything at or beyond it cannot be an int64.
    constexpr double Limit64 = 9223372036854775808.0;
    if (std::isnan(Whole) || Whole >= Limit64 || Whole < -Limit64)
        throw TInvalidOpError();
    if (Whole > std::numeric_limits<std::int32_t>::max() || Whole < std::numeric_limits<std::int32_t>::min())
        throw TRangeError();
    return static_cast<std::int32_t>(Whole);
}

double Checked(double Result)
{
    if (std::isnan(Result))
        throw TInvalidOpError();
    if (std::isinf(Result))
        throw TFloatOverflowError();
    return Result;
}

} // namespace

std::int32_t CheckedAdd(std::int32_t A, std::int32_t B)
{
    std::int32_t result;
    if (__builtin_add_overflow(A, B, &result))
        throw TIntOverflowError();
    return result;
}

std::int32_t CheckedSub(std::int32_t A, std::int32_t B)
{
    std::int32_t result;
    if (__builtin_sub_overflow(A, B, &result))
        throw TIntOverflowError();
    return result;
}

// nearbyint rounds in the current mode, which this program never changes
// from round-to-nearest-even.
std::int32_t Round(double X) { return ToInt32(std::nearbyint(X)); }
std::int32_t Floor(double X) { return ToInt32(std::floor(X)); }
std::int32_t Ceil(double X) { return ToInt32(std::ceil(X)); }

double FAdd(double A, double B) { return Checked(A + B); }
double FSub(double A, double B) { return Checked(A - B); }
double FMul(double A, double B) { return Checked(A * B); }

double FDiv(double A, double B)
{
    if (B == 0.0)
    {
        if (A == 0.0 || std::isnan(A))
            throw TInvalidOpError();
        throw TZeroDivideError();
    }
    // A divisor below the normal doubles has lost its digits to underflow
    // (the span of values 1e-310 apart): the quotient's overflow is that
    // underflow's.
    if (std::isinf(A / B) && std::fpclassify(B) == FP_SUBNORMAL)
        throw TFloatUnderflowError();
    return Checked(A / B);
}

} // namespace Core
