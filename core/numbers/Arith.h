#pragma once

#include <cstdint>

namespace Core
{

// Checked arithmetic: integer results that leave the 32-bit range and
// floating-point results that overflow, divide by zero or are undefined
// raise the run-time errors instead of wrapping or producing inf and NaN.
// Underflow and inexact results pass silently.

std::int32_t CheckedAdd(std::int32_t A, std::int32_t B);
std::int32_t CheckedSub(std::int32_t A, std::int32_t B);

// Nearest integer, ties to the even one. NaN or a value beyond the 64-bit
// range: TInvalidOpError; beyond the 32-bit range: TRangeError.
std::int32_t Round(double X);
// Largest integer <= X and smallest integer >= X, checked like Round.
std::int32_t Floor(double X);
std::int32_t Ceil(double X);

double FAdd(double A, double B);
double FSub(double A, double B);
double FMul(double A, double B);
double FDiv(double A, double B);

} // namespace Core
