#include "foundation/ArchiveNumberPut.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace crv::misc {

namespace {

// Only the plain decimal form the archive uses is written here; anything else the stream asks for (a width,
// a base, a sign) goes to the standard facet.
bool PlainInteger(const std::ios_base& io)
{
    const std::ios_base::fmtflags f = io.flags();
    return io.width() == 0 && (f & std::ios_base::basefield) == std::ios_base::dec
        && !(f & (std::ios_base::showpos | std::ios_base::showbase));
}

template <class T> char* Format(char* first, T v)
{
    return std::to_chars(first, first + kArchiveNumberChars, v).ptr;
}

// A float of few decimals (0.5, 9.98, -12.625), as a drill's positions on the field's steps mostly are: written
// without the shortest-digits search, with the digits to_chars writes. For the first k from 1 at which a decimal
// of k fraction digits reads back as v, that decimal is the shortest text that reads back, and between 10^-3 and
// 10^5 its fixed form is never longer than the exponent form. Only the two decimals of k digits around v can
// read back (the values that read back as v form an interval around it, narrower below a power of two); when
// both do, to_chars takes the nearer, and a tie between them is left to it. The product of v and 10^k is exact
// in a double, and a decimal reads back through the exact division the reader's shortcut uses. nullptr when v
// has no such decimal.
char* FormatShortDecimal(char* first, float v)
{
    const float size = std::fabs(v);
    if (!(size >= 1e-3f && size < 1e5f))
        return nullptr;
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7 };
    static constexpr float kFloatPowers[] = { 1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f };
    for (int k = 1; k <= 7; ++k) {
        const double scaled = static_cast<double>(size) * kPowers[k];
        const long below = static_cast<long>(scaled);
        // Digits beyond the float's exact whole numbers: the division would round twice.
        if (below + 1 >= 16777216)
            return nullptr;
        const bool belowReads = static_cast<float>(below) / kFloatPowers[k] == size;
        const bool aboveReads = static_cast<float>(below + 1) / kFloatPowers[k] == size;
        if (!belowReads && !aboveReads)
            continue;
        const double rest = scaled - static_cast<double>(below);
        if (belowReads && aboveReads && rest == 0.5)
            return nullptr;
        long digits = belowReads && (!aboveReads || rest < 0.5) ? below : below + 1;
        char fraction[8];
        for (int i = k - 1; i >= 0; --i) {
            fraction[i] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        if (fraction[k - 1] == '0')
            return nullptr;
        char* p = first;
        if (std::signbit(v))
            *p++ = '-';
        p = std::to_chars(p, p + kArchiveNumberChars, digits).ptr;
        *p++ = '.';
        return std::copy(fraction, fraction + k, p);
    }
    return nullptr;
}

// A whole number below 10^5 in size, as most of a drill's numbers are: its digits are the shortest text that
// reads back (no other text that short lies within half a unit), and its fixed form is never longer than the
// exponent form, so to_chars would write just them; written as an integer, without the shortest-digits search.
template <class T> char* FormatFloat(char* first, T v)
{
    if (v > T(-1e5) && v < T(1e5)) {
        const long whole = static_cast<long>(v);
        if (static_cast<T>(whole) == v && !(whole == 0 && std::signbit(v)))
            return Format(first, whole);
    }
    if constexpr (std::is_same_v<T, float>)
        if (char* p = FormatShortDecimal(first, v))
            return p;
    return Format(first, v);
}

template <class T> std::num_put<char>::iter_type PutChars(std::num_put<char>::iter_type out, T v)
{
    char buffer[kArchiveNumberChars];
    return std::copy(buffer, FormatArchiveNumber(buffer, v), out);
}

} // namespace

char* FormatArchiveNumber(char* first, long v)
{
    return Format(first, v);
}

char* FormatArchiveNumber(char* first, unsigned long v)
{
    return Format(first, v);
}

char* FormatArchiveNumber(char* first, long long v)
{
    return Format(first, v);
}

char* FormatArchiveNumber(char* first, unsigned long long v)
{
    return Format(first, v);
}

char* FormatArchiveNumber(char* first, float v)
{
    return FormatFloat(first, v);
}

char* FormatArchiveNumber(char* first, double v)
{
    return FormatFloat(first, v);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& io, char fill, long v) const
{
    return PlainInteger(io) ? PutChars(out, v) : std::num_put<char>::do_put(out, io, fill, v);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& io, char fill, unsigned long v) const
{
    return PlainInteger(io) ? PutChars(out, v) : std::num_put<char>::do_put(out, io, fill, v);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& io, char fill, long long v) const
{
    return PlainInteger(io) ? PutChars(out, v) : std::num_put<char>::do_put(out, io, fill, v);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(
    iter_type out, std::ios_base& io, char fill, unsigned long long v) const
{
    return PlainInteger(io) ? PutChars(out, v) : std::num_put<char>::do_put(out, io, fill, v);
}

ArchiveNumberPut::iter_type ArchiveNumberPut::do_put(iter_type out, std::ios_base& io, char fill, double v) const
{
    if (io.width() != 0 || (io.flags() & std::ios_base::showpos))
        return std::num_put<char>::do_put(out, io, fill, v);
    const std::streamsize precision = io.precision();
    if (precision == std::numeric_limits<float>::max_digits10
        && (std::isnan(v) || static_cast<double>(static_cast<float>(v)) == v))
        return PutChars(out, static_cast<float>(v));
    if (precision == std::numeric_limits<double>::max_digits10)
        return PutChars(out, v);
    return std::num_put<char>::do_put(out, io, fill, v);
}

} // namespace crv::misc
