// The number facets of the drill archives: every float and double reads back bit for bit through a text archive,
// the text older files hold (scientific, max_digits10) reads as before, and what is no number or out of range
// still fails the read.

#include "foundation/ArchiveNumberGet.h"
#include "foundation/ArchiveNumberLocale.h"
#include "foundation/ArchiveNumberPut.h"
#include "foundation/ByteViewBuffer.h"
#include "foundation/FdReadBuffer.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

template <class T> bool SameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct Numbers {
    float f = 0;
    double d = 0;
    int i = 0;
    unsigned u = 0;
    long long ll = 0;
    short s = 0;
    bool b = false;
    template <class Archive> void serialize(Archive& ar, unsigned) { ar& f& d& i& u& ll& s& b; }
};

std::string Write(const Numbers& n, bool fast)
{
    std::ostringstream out;
    if (fast)
        out.imbue(crv::misc::ArchiveNumberLocale());
    {
        boost::archive::text_oarchive ar(out, boost::archive::no_header);
        ar << n;
    }
    return out.str();
}

// How the reading stream gets its numbers: through the stream one character at a time, or in place from the
// buffer's block — one block holding all of the text, or blocks of three bytes, so that numbers run on past a
// block's end.
enum class Way { ThroughStream, InPlace, InPlaceSmallBlocks };

template <class T> T ReadWith(const std::string& text, Way way)
{
    auto read = [](std::istream& in, bool inPlace) {
        in.imbue(crv::misc::ArchiveNumberLocale());
        if (inPlace)
            crv::misc::ReadNumbersInPlace(in);
        boost::archive::text_iarchive ar(in, boost::archive::no_header);
        T n;
        ar >> n;
        return n;
    };
    if (way != Way::InPlaceSmallBlocks) {
        crv::misc::ByteViewBuffer view(text.data(), text.size());
        std::istream in(&view);
        return read(in, way == Way::InPlace);
    }
    int fds[2];
    if (pipe(fds) != 0 || write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("no pipe");
    close(fds[1]);
    crv::misc::FdReadBuffer blocks(fds[0], 3);
    std::istream in(&blocks);
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer { fds[0] };
    return read(in, true);
}

class ArchiveNumbers : public ::testing::TestWithParam<Way> {
protected:
    Numbers Read(const std::string& text) const { return ReadWith<Numbers>(text, GetParam()); }
    // The fields of one Numbers record, after the class information the archive puts before them.
    Numbers ReadFields(const std::string& fields) const { return Read("0 0 " + fields); }
};

} // namespace

TEST_P(ArchiveNumbers, EveryValueReadsBackBitForBitInItsShortestForm)
{
    const float floats[] = { 0.0f, -0.0f, 0.1f, 0.9f, 1.0f / 3.0f, -12.345678f, 1e-5f, 16777217.0f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::epsilon() };
    const double doubles[]
        = { 0.1, 1.0 / 3.0, -1e300, std::numeric_limits<double>::denorm_min(), 2.5e-308, static_cast<double>(0.1f) };
    for (const float f : floats) {
        for (const double d : doubles) {
            Numbers n;
            n.f = f;
            n.d = d;
            n.i = std::numeric_limits<int>::min();
            n.u = std::numeric_limits<unsigned>::max();
            n.ll = std::numeric_limits<long long>::min();
            n.s = -32768;
            n.b = true;
            const std::string text = Write(n, true);
            const Numbers back = Read(text);
            EXPECT_TRUE(SameBits(back.f, f)) << text;
            EXPECT_TRUE(SameBits(back.d, d)) << text;
            EXPECT_EQ(back.i, n.i);
            EXPECT_EQ(back.u, n.u);
            EXPECT_EQ(back.ll, n.ll);
            EXPECT_EQ(back.s, n.s);
            EXPECT_TRUE(back.b);
            // The library's own text of the same values is what older files hold; it reads the same.
            const Numbers old = Read(Write(n, false));
            EXPECT_TRUE(SameBits(old.f, f) || std::fpclassify(f) == FP_SUBNORMAL) << Write(n, false);
            EXPECT_TRUE(SameBits(old.d, d) || std::fpclassify(d) == FP_SUBNORMAL) << Write(n, false);
        }
    }
    Numbers tenth;
    tenth.f = 0.1f;
    tenth.d = 0.1;
    EXPECT_EQ(Write(tenth, true), "0 0 0.1 0.1 0 0 0 0 0\n");
}

TEST_P(ArchiveNumbers, TextThatIsNoNumberOrOutOfRangeFailsTheRead)
{
    // float, double, int, unsigned, long long, short, bool
    const std::string bad[] = {
        "x 0 0 0 0 0 0",
        "1e99 0 0 0 0 0 0",
        "0 1e999 0 0 0 0 0",
        "0 0 2147483648 0 0 0 0",
        "0 0 0 4294967296 0 0 0",
        "0 0 0 0 99999999999999999999 0 0",
        "0 0 0 0 0 32768 0",
        "0 0 0 0 0 0 2",
        "0 --1 0 0 0 0 0",
        "0 0 0 0 0 0",
        "nan 0 0 0 0 0 0",
        "1.5.5 0 0 0 0 0 0",
        "0 0 1" + std::string(80, '0') + " 0 0 0 0",
    };
    for (const std::string& text : bad)
        EXPECT_THROW(ReadFields(text), boost::archive::archive_exception) << text;
    // A sign is taken as the standard facet takes it.
    const Numbers signs = ReadFields("+1.5 -2e+01 +7 -1 -0 -0 1");
    EXPECT_EQ(signs.f, 1.5f);
    EXPECT_EQ(signs.d, -20.0);
    EXPECT_EQ(signs.i, 7);
    EXPECT_EQ(signs.u, std::numeric_limits<unsigned>::max());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ArchiveNumbers,
    ::testing::Values(Way::ThroughStream, Way::InPlace, Way::InPlaceSmallBlocks),
    [](const ::testing::TestParamInfo<Way>& info) {
        return info.param == Way::ThroughStream ? "ThroughStream"
            : info.param == Way::InPlace        ? "InPlace"
                                                : "SmallBlocks";
    });

namespace {

// The number's text as the archive has it read: a number ends where the next blank begins.
template <class T> bool ParseText(const std::string& text, T& v)
{
    const std::string token = text + " ";
    std::ios_base::iostate err = std::ios_base::goodbit;
    const char* last = crv::misc::ParseArchiveNumber(token.data(), token.data() + token.size(), err, v);
    return last == token.data() + text.size() && !(err & std::ios_base::failbit);
}

template <class T> void ExpectFormattedAsToChars(T v)
{
    char mine[crv::misc::kArchiveNumberChars];
    char theirs[crv::misc::kArchiveNumberChars];
    const std::string a(mine, crv::misc::FormatArchiveNumber(mine, v));
    const std::string b(theirs, std::to_chars(theirs, theirs + sizeof theirs, v).ptr);
    ASSERT_EQ(a, b) << "for " << b;
}

template <class T> void ExpectParsedAsFromChars(const std::string& text)
{
    T mine = 0;
    T theirs = 0;
    const bool mineOk = ParseText(text, mine);
    const auto r = std::from_chars(text.data(), text.data() + text.size(), theirs, std::chars_format::general);
    const bool theirsOk = r.ec == std::errc() && r.ptr == text.data() + text.size();
    ASSERT_EQ(mineOk, theirsOk) << text;
    if (theirsOk)
        ASSERT_TRUE(SameBits(mine, theirs)) << text << ": " << mine << " against " << theirs;
}

} // namespace

// Whole numbers and short decimals take shortcuts past the shortest-digits search and from_chars; every value on
// either side of the shortcuts' limits must give the very text and bits the general way gives.
TEST(ArchiveNumberShortcuts, WholeNumbersAreWrittenAsToCharsWritesThem)
{
    for (long n = -100010; n <= 100010; ++n) {
        ExpectFormattedAsToChars(static_cast<float>(n));
        ExpectFormattedAsToChars(static_cast<double>(n));
    }
    for (const double v : { -0.0, 0.5, -99999.5, 99999.75, 1e5, 1e6, 1.2e6, 16777217.0, 1e-30, 3.0e9 }) {
        ExpectFormattedAsToChars(static_cast<float>(v));
        ExpectFormattedAsToChars(v);
    }
    ExpectFormattedAsToChars(std::numeric_limits<float>::quiet_NaN());
    ExpectFormattedAsToChars(-std::numeric_limits<double>::infinity());
}

TEST(ArchiveNumberShortcuts, FloatsOfFewDecimalsAreWrittenAsToCharsWritesThem)
{
    // Decimals of one to four fraction digits, the floats nearest them and their neighbours; floats of random
    // bits; powers of two (whose neighbour below lies nearer than the one above) and theirs; the range's ends.
    for (int k = 1; k <= 4; ++k) {
        const double power = std::pow(10.0, k);
        for (long m = -120000; m <= 120000; m += (k == 4 ? 7 : 1)) {
            const float v = static_cast<float>(static_cast<double>(m) / power);
            ExpectFormattedAsToChars(v);
            ExpectFormattedAsToChars(std::nextafter(v, 1e9f));
            ExpectFormattedAsToChars(std::nextafter(v, -1e9f));
        }
    }
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 300000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // Exponents around the shortcut's range, any mantissa and sign.
        const auto bits = static_cast<std::uint32_t>(
            ((110 + seed % 40) << 23) | ((seed >> 8) & 0x7FFFFF) | ((seed >> 40) & 1) << 31);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        ExpectFormattedAsToChars(v);
    }
    for (int e = -12; e <= 18; ++e) {
        const float p = std::ldexp(1.0f, e);
        for (const float v : { p, std::nextafter(p, 0.0f), std::nextafter(p, 1e9f), p * 1.5f, p * 0.75f })
            ExpectFormattedAsToChars(v);
    }
    for (const float v : { 1e-3f, std::nextafter(1e-3f, 0.0f), std::nextafter(1e-3f, 1.0f), 99999.99f,
             std::nextafter(1e5f, 0.0f), 0.1f, 0.2f, 0.3f, 1.25f, 2.5f, 0.125f, 8.375f, 16777.215f })
        ExpectFormattedAsToChars(v);
}

TEST(ArchiveNumberShortcuts, ShortDecimalsReadBitForBitAsFromCharsReadsThem)
{
    // Shortest texts of many floats and doubles, and digit strings around the shortcut's limits.
    std::uint64_t seed = 88172645463325252ull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    char text[crv::misc::kArchiveNumberChars];
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t r = next();
        const int scale = static_cast<int>(r % 12);
        const double v = static_cast<double>(static_cast<std::int64_t>(r >> 20) % 100000000) / std::pow(10.0, scale);
        ExpectParsedAsFromChars<float>(std::string(text, std::to_chars(text, text + sizeof text, float(v)).ptr));
        ExpectParsedAsFromChars<double>(std::string(text, std::to_chars(text, text + sizeof text, v).ptr));
        // Random digits with a point anywhere, up to 18 of them.
        std::string digits = (r & 1) ? "-" : "";
        const int count = 1 + static_cast<int>((r >> 8) % 18);
        const int point = static_cast<int>((r >> 16) % (count + 2));
        for (int d = 0; d < count; ++d) {
            if (d == point)
                digits += '.';
            digits += static_cast<char>('0' + next() % 10);
        }
        ExpectParsedAsFromChars<float>(digits);
        ExpectParsedAsFromChars<double>(digits);
    }
    for (const char* t : { "16777216", "16777217", "16777218", "-16777217", "0.0000000001", "1.0000000001",
             "9007199254740993", "0.1", "-0", "-0.0", "5.", ".5", "-.5", ".", "-", "-.", "1.2.3", "00012.500" }) {
        ExpectParsedAsFromChars<float>(t);
        ExpectParsedAsFromChars<double>(t);
    }
}

namespace {

// The whole number as the facet reads it from a stream that lends no bytes in place (the general way).
template <class T> bool ReadThroughStream(const std::string& text, T& v)
{
    std::istringstream in(text + " ");
    in.imbue(crv::misc::ArchiveNumberLocale());
    in >> v;
    return !in.fail() && in.peek() == ' ';
}

template <class T> void ExpectWholeNumberReadAsTheStreamReadsIt(const std::string& text)
{
    T mine = 0;
    T theirs = 0;
    const bool mineOk = ParseText(text, mine);
    const bool theirsOk = ReadThroughStream(text, theirs);
    ASSERT_EQ(mineOk, theirsOk) << text;
    if (theirsOk)
        ASSERT_EQ(mine, theirs) << text;
}

} // namespace

// Whole numbers read in place in one pass must give the values and refusals of the general way, at the edges of
// each type's range and of the one pass's fifteen digits.
TEST(ArchiveNumberShortcuts, WholeNumbersReadAsTheStreamReadsThem)
{
    std::uint64_t seed = 2463534242ull;
    for (int i = 0; i < 20000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        std::string text = (seed & 1) ? "-" : "";
        const int count = 1 + static_cast<int>((seed >> 8) % 20);
        for (int d = 0; d < count; ++d)
            text += static_cast<char>('0' + (seed >> (12 + d * 2)) % 10);
        ExpectWholeNumberReadAsTheStreamReadsIt<long>(text);
        ExpectWholeNumberReadAsTheStreamReadsIt<unsigned int>(text);
        ExpectWholeNumberReadAsTheStreamReadsIt<unsigned long>(text);
    }
    for (const char* t : { "0", "-0", "+5", "--5", "-", "4294967295", "4294967296", "-1", "999999999999999",
             "1000000000000000", "-999999999999999", "9223372036854775807", "9223372036854775808",
             "-9223372036854775808", "-9223372036854775809", "18446744073709551615", "18446744073709551616" }) {
        ExpectWholeNumberReadAsTheStreamReadsIt<long>(t);
        ExpectWholeNumberReadAsTheStreamReadsIt<unsigned int>(t);
        ExpectWholeNumberReadAsTheStreamReadsIt<unsigned long>(t);
    }
}
