#include "foundation/ArchiveNumberGet.h"

#include "foundation/ArchiveReadBuffer.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace crv::misc {

namespace {

using Iter = std::num_get<char>::iter_type;

// Longer than any number the archive writes; a longer run of number characters is refused.
constexpr size_t kMaxNumberChars = 64;

bool IsNumberChar(char c, bool floating)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || (floating && (c == '.' || c == 'e' || c == 'E'));
}

// Gathers the characters a number can hold into buffer and tells how many; 0 when there were none or too many.
// Reaching the end of the input sets eofbit, as the standard facet does.
size_t Gather(Iter& in, const Iter& end, char (&buffer)[kMaxNumberChars], bool floating, std::ios_base::iostate& err)
{
    size_t n = 0;
    for (; in != end; ++in) {
        const char c = *in;
        if (!IsNumberChar(c, floating))
            break;
        if (n == kMaxNumberChars)
            return 0;
        buffer[n++] = c;
    }
    if (in == end)
        err |= std::ios_base::eofbit;
    return n;
}

template <class T> void ParseInteger(const char* first, const char* last, std::ios_base::iostate& err, T& v)
{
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
        return;
    }
    if constexpr (std::is_signed_v<T>) {
        const Wide limit = negative ? Wide(std::numeric_limits<T>::max()) + 1 : Wide(std::numeric_limits<T>::max());
        if (r.ec == std::errc::result_out_of_range || magnitude > limit) {
            v = negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
            err |= std::ios_base::failbit;
            return;
        }
        v = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    } else {
        if (r.ec == std::errc::result_out_of_range || magnitude > std::numeric_limits<T>::max()) {
            v = std::numeric_limits<T>::max();
            err |= std::ios_base::failbit;
            return;
        }
        v = negative ? static_cast<T>(0 - static_cast<T>(magnitude)) : static_cast<T>(magnitude);
    }
}

// The digits of a plain decimal from p on, as a whole number, their count and how many follow the point (-1 for
// no point): up to the first character that is no digit nor the one point (when points are taken). Past nineteen
// digits the sum wraps; ShortDecimalValue and ParsePlain refuse more than fifteen, far below 2^53.
struct Decimal {
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1;
};

const char* ScanDecimal(const char* p, const char* end, bool point, Decimal& d)
{
    const char* digitsStart = p;
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p)
        d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    d.count = static_cast<int>(p - digitsStart);
    if (point && p != end && *p == '.') {
        const char* fractionStart = ++p;
        for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p)
            d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
        d.fraction = static_cast<int>(p - fractionStart);
        d.count += d.fraction;
    }
    return p;
}

// A plain decimal of few digits ("-12.75", "47"), as most of a drill's numbers are: its digits as a whole number
// and the power of ten below them are both exact in T, so one division rounds exactly as from_chars does
// (the classic fast path). False for any other, which from_chars then reads.
template <class T> bool ShortDecimalValue(bool negative, const Decimal& d, T& v)
{
    // Whole numbers up to the mantissa's range, and the powers of ten T holds exactly.
    constexpr std::uint64_t kMaxDigits = std::uint64_t(1) << std::numeric_limits<T>::digits;
    constexpr int kMaxFraction = std::is_same_v<T, float> ? 10 : 22;
    static constexpr T kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    if (d.count == 0 || d.count > 15 || d.digits > kMaxDigits || d.fraction > kMaxFraction)
        return false;
    // Below 2^53 the signed conversion is exact, and cheaper than the unsigned one.
    const T whole = static_cast<T>(static_cast<std::int64_t>(d.digits));
    const T value = d.fraction > 0 ? whole / kPowers[d.fraction] : whole;
    v = negative ? -value : value;
    return true;
}

// The text first ... last as a short decimal; false for any other text.
template <class T> bool ParseShortDecimal(const char* first, const char* last, T& v)
{
    const bool negative = first != last && *first == '-';
    Decimal d;
    return ScanDecimal(first + (negative ? 1 : 0), last, true, d) == last && ShortDecimalValue(negative, d, v);
}

template <class T> void ParseFloat(const char* first, const char* last, std::ios_base::iostate& err, T& v)
{
    if (first != last && *first == '+')
        ++first;
    // from_chars takes neither a second sign nor an empty text.
    if (first == last || *first == '+'
        || (*first == '-' && (first + 1 == last || first[1] == '+' || first[1] == '-'))) {
        v = 0;
        err |= std::ios_base::failbit;
        return;
    }
    if (ParseShortDecimal(first, last, v))
        return;
    T value = 0;
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        v = *first == '-' ? -std::numeric_limits<T>::max() : std::numeric_limits<T>::max();
        err |= std::ios_base::failbit;
        return;
    }
    if (r.ec != std::errc() || r.ptr != last) {
        v = 0;
        err |= std::ios_base::failbit;
        return;
    }
    v = value;
}

template <class T> void Parse(const char* first, const char* last, std::ios_base::iostate& err, T& v)
{
    if constexpr (std::is_floating_point_v<T>)
        ParseFloat(first, last, err, v);
    else
        ParseInteger(first, last, err, v);
}

// The drill's numbers nearly all are a sign, a few digits and perhaps a point ("-12.75", "47"), followed by a
// blank: these are read in one pass over their characters. The value is what the general way below gives for the
// same text (the short-decimal division for floats, the plain sum for whole numbers within T's range); any other
// text gives nullptr and the general way reads it.
template <class T> const char* ParsePlain(const char* first, const char* end, T& v)
{
    constexpr bool floating = std::is_floating_point_v<T>;
    const char* p = first;
    const bool negative = p != end && *p == '-';
    if (negative) {
        if constexpr (std::is_unsigned_v<T>)
            return nullptr;
        ++p;
    }
    Decimal d;
    p = ScanDecimal(p, end, floating, d);
    // The number must end within the block, on a character no number holds.
    if (p == end || d.count == 0 || d.count > 15 || (*p != ' ' && IsNumberChar(*p, floating)))
        return nullptr;
    if constexpr (floating) {
        if (!ShortDecimalValue(negative, d, v))
            return nullptr;
    } else {
        // Fifteen digits fit every type read here but unsigned int.
        if (d.digits > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return nullptr;
        v = negative ? static_cast<T>(-static_cast<std::int64_t>(d.digits)) : static_cast<T>(d.digits);
    }
    return p;
}

// Consumes what Gather would, so both ways fail alike.
template <class T> const char* ParseInPlace(const char* first, const char* end, std::ios_base::iostate& err, T& v)
{
    if (const char* plain = ParsePlain(first, end, v))
        return plain;
    const char* last = first;
    constexpr bool floating = std::is_floating_point_v<T>;
    while (last != end && IsNumberChar(*last, floating) && last - first <= static_cast<long>(kMaxNumberChars))
        ++last;
    if (last == end || last - first > static_cast<long>(kMaxNumberChars))
        return nullptr;
    Parse(first, last, err, v);
    return last;
}

int InPlaceSlot()
{
    static const int slot = std::ios_base::xalloc();
    return slot;
}

// The number read from the stream's buffer in place, when the stream lets it be and the number ends within the
// buffer's block; false, with nothing consumed, otherwise.
template <class T> bool GetInPlace(std::ios_base& io, std::ios_base::iostate& err, T& v, Iter& next)
{
    auto* buffer = static_cast<ArchiveReadBuffer*>(io.pword(InPlaceSlot()));
    if (!buffer)
        return false;
    const char* first = buffer->Unread();
    const char* last = ParseInPlace(first, buffer->UnreadEnd(), err, v);
    if (!last)
        return false;
    buffer->Consume(static_cast<size_t>(last - first));
    next = Iter(buffer);
    return true;
}

template <class T> Iter Get(Iter in, const Iter& end, std::ios_base& io, std::ios_base::iostate& err, T& v)
{
    Iter next;
    if (GetInPlace(io, err, v, next))
        return next;
    char buffer[kMaxNumberChars];
    const size_t n = Gather(in, end, buffer, std::is_floating_point_v<T>, err);
    Parse(buffer, buffer + n, err, v);
    return in;
}

} // namespace

template <class T> const char* ParseArchiveNumber(const char* first, const char* end, std::ios_base::iostate& err, T& v)
{
    return ParseInPlace(first, end, err, v);
}

template const char* ParseArchiveNumber(const char*, const char*, std::ios_base::iostate&, long&);
template const char* ParseArchiveNumber(const char*, const char*, std::ios_base::iostate&, unsigned int&);
template const char* ParseArchiveNumber(const char*, const char*, std::ios_base::iostate&, unsigned long&);
template const char* ParseArchiveNumber(const char*, const char*, std::ios_base::iostate&, float&);
template const char* ParseArchiveNumber(const char*, const char*, std::ios_base::iostate&, double&);

void ReadNumbersInPlace(std::istream& in)
{
    if (auto* buffer = dynamic_cast<ArchiveReadBuffer*>(in.rdbuf()))
        in.pword(InPlaceSlot()) = buffer;
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, long& v) const
{
    return Get(in, end, io, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, unsigned short& v) const
{
    return Get(in, end, io, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, unsigned int& v) const
{
    return Get(in, end, io, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, unsigned long& v) const
{
    return Get(in, end, io, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, long long& v) const
{
    return Get(in, end, io, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, unsigned long long& v) const
{
    return Get(in, end, io, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, float& v) const
{
    return Get(in, end, io, err, v);
}

ArchiveNumberGet::iter_type ArchiveNumberGet::do_get(
    iter_type in, iter_type end, std::ios_base& io, std::ios_base::iostate& err, double& v) const
{
    return Get(in, end, io, err, v);
}

} // namespace crv::misc
