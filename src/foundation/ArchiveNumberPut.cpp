#include "foundation/ArchiveNumberPut.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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
