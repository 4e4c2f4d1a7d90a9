#include "foundation/ArchiveNumberGet.h"

#include <charconv>
#include <limits>
#include <type_traits>

namespace crv::misc {

namespace {

using Iter = std::num_get<char>::iter_type;

// Longer than any number the archive writes; a longer run of number characters is refused.
constexpr size_t kMaxNumberChars = 64;

// Gathers the characters a number can hold into buffer and tells how many; 0 when there were none or too many.
// Reaching the end of the input sets eofbit, as the standard facet does.
size_t Gather(Iter& in, const Iter& end, char (&buffer)[kMaxNumberChars], bool floating, std::ios_base::iostate& err)
{
    size_t n = 0;
    for (; in != end; ++in) {
        const char c = *in;
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '-' || c == '+';
        const bool point = floating && (c == '.' || c == 'e' || c == 'E');
        if (!digit && !sign && !point)
            break;
        if (n == kMaxNumberChars)
            return 0;
        buffer[n++] = c;
    }
    if (in == end)
        err |= std::ios_base::eofbit;
    return n;
}

template <class T> Iter GetInteger(Iter in, const Iter& end, std::ios_base::iostate& err, T& v)
{
    char buffer[kMaxNumberChars];
    const size_t n = Gather(in, end, buffer, false, err);
    const char* first = buffer;
    const char* last = buffer + n;
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // The sign is taken apart so that "+5" reads, and, as strtoul does for the standard facet, "-5" into an
    // unsigned value wraps.
    using Wide = unsigned long long;
    Wide magnitude = 0;
    const std::from_chars_result r = first == last ? std::from_chars_result { first, std::errc::invalid_argument }
                                                   : std::from_chars(first, last, magnitude);
    if (r.ec == std::errc::invalid_argument || r.ptr != last) {
        v = 0;
        err |= std::ios_base::failbit;
        return in;
    }
    if constexpr (std::is_signed_v<T>) {
        const Wide limit = negative ? Wide(std::numeric_limits<T>::max()) + 1 : Wide(std::numeric_limits<T>::max());
        if (r.ec == std::errc::result_out_of_range || magnitude > limit) {
            v = negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
            err |= std::ios_base::failbit;
            return in;
        }
        v = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    } else {
        if (r.ec == std::errc::result_out_of_range || magnitude > std::numeric_limits<T>::max()) {
            v = std::numeric_limits<T>::max();
            err |= std::ios_base::failbit;
            return in;
        }
        v = negative ? static_cast<T>(0 - static_cast<T>(magnitude)) : static_cast<T>(magnitude);
    }
    return in;
}

template <class T> Iter GetFloat(Iter in, const Iter& end, std::ios_base::iostate& err, T& v)
{
    char buffer[kMaxNumberChars];
    const size_t n = Gather(in, end, buffer, true, err);
    const char* first = buffer;
    const char* last = buffer + n;
    if (first != last && *first == '+')
        ++first;
    // from_chars takes neither a second sign nor an empty text.
    if (first == last || *first == '+'
        || (*first == '-' && (first + 1 == last || first[1] == '+' || first[1] == '-'))) {
        v = 0;
        err |= std::ios_base::failbit;
        return in;
    }
    T value = 0;
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        v = *first == '-' ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
        err |= std::ios_base::failbit;
        return in;
    }
    if (r.ec != std::errc() || r.ptr != last) {
        v = 0;
        err |= std::ios_base::failbit;
        return in;
    }
    v = value;
    return in;
}

} // namespace

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, long& v) const
{
    return GetInteger(in, end, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, unsigned short& v) const
{
    return GetInteger(in, end, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, unsigned int& v) const
{
    return GetInteger(in, end, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, unsigned long& v) const
{
    return GetInteger(in, end, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, long long& v) const
{
    return GetInteger(in, end, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, unsigned long long& v) const
{
    return GetInteger(in, end, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, float& v) const
{
    return GetFloat(in, end, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base&, std::ios_base::iostate& err, double& v) const
{
    return GetFloat(in, end, err, v);
}

} // namespace crv::misc
