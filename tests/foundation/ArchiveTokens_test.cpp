// The token writer and reader of the drill's hot records: the writer's text is byte for byte what the archive
// writes token by token, and the reader gives what the archive reads (the same values, and the same refusals)
// wherever the tokens lie in the stream's blocks.

#include "foundation/ArchiveNumberLocale.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/ArchiveTokenReader.h"
#include "foundation/ArchiveTokenWriter.h"
#include "foundation/ByteViewBuffer.h"
#include "support/BlockReadBuffer.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Record {
    bool b = false;
    int i = 0;
    unsigned u = 0;
    long l = 0;
    unsigned long ul = 0;
    float f = 0;
    double d = 0;
    std::string s;
    std::vector<int> object; // goes through the archive between the tokens
    float after = 0;
};

// The same record through the archive alone, or through the token writer with the stream lent or not.
enum class Way { Archive, Tokens, TokensWithoutStream };

std::string Write(const std::vector<Record>& records, Way way)
{
    std::ostringstream out;
    out.imbue(crv::misc::ArchiveNumberLocale());
    {
        // Without a header the archive's first token has no blank before it: the writer must leave it so.
        boost::archive::text_oarchive ar(out, boost::archive::no_header);
        std::optional<crv::misc::ArchiveStreamScope> scope;
        if (way == Way::Tokens)
            scope.emplace(ar, out);
        for (const Record& r : records) {
            if (way == Way::Archive) {
                ar << r.b << r.i << r.u << r.l << r.ul << r.f << r.d << r.s << r.object << r.after;
                continue;
            }
            crv::misc::ArchiveTokenWriter w(ar);
            w << r.b << r.i << r.u << r.l << r.ul << r.f << r.d << r.s << r.object << r.after;
        }
    }
    return out.str();
}

// The text read as records, or the refusal (the archive's code and text, or another exception's text).
using Outcome = std::pair<std::vector<Record>, std::optional<std::string>>;

// Blocks of three bytes put most tokens across a block's end.
using Input = crvtest::ReadInput;

Outcome Read(const std::string& text, size_t count, bool tokens, Input input)
{
    Outcome outcome;
    auto read = [&](std::istream& in) {
        in.imbue(crv::misc::ArchiveNumberLocale());
        crv::misc::ReadNumbersInPlace(in);
        try {
            boost::archive::text_iarchive ar(in, boost::archive::no_header);
            const crv::misc::ArchiveStreamScope scope(ar, in);
            for (size_t n = 0; n < count; ++n) {
                Record& r = outcome.first.emplace_back();
                if (tokens) {
                    crv::misc::ArchiveTokenReader t(ar);
                    t >> r.b >> r.i >> r.u >> r.l >> r.ul >> r.f >> r.d >> r.s >> r.object >> r.after;
                } else {
                    ar >> r.b >> r.i >> r.u >> r.l >> r.ul >> r.f >> r.d >> r.s >> r.object >> r.after;
                }
            }
        } catch (const boost::archive::archive_exception& e) {
            outcome.second = std::to_string(static_cast<int>(e.code)) + " " + e.what();
        } catch (const std::exception& e) {
            outcome.second = e.what();
        }
    };
    crvtest::WithInput(text, input, 3, read);
    return outcome;
}

template <class T> bool SameBits(T a, T b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Same(const Record& a, const Record& b)
{
    return a.b == b.b && a.i == b.i && a.u == b.u && a.l == b.l && a.ul == b.ul && SameBits(a.f, b.f)
        && SameBits(a.d, b.d) && a.s == b.s && a.object == b.object && SameBits(a.after, b.after);
}

// Infinities and NaN are written (the archive cannot read them back).
std::vector<Record> OddRecords(bool nonFinite)
{
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    std::vector<Record> records;
    records.push_back(
        { true, std::numeric_limits<int>::min(), std::numeric_limits<unsigned>::max(), std::numeric_limits<long>::max(),
            std::numeric_limits<unsigned long>::max(), -0.0f, 1e-7, "", { 1, 2 }, 1e30f });
    records.push_back({ false, -1, 0, std::numeric_limits<long>::min(), 0, F::denorm_min(), D::max(),
        "  a form name  with blanks ", {}, F::lowest() });
    records.push_back({ true, 0, 7, -5, 12, F::max(), -D::min(), std::string(3000, 'x'), { 9 }, 0.1f });
    records.push_back({ false, 42, 1, 0, 1, F::epsilon(), -1e300, "1 2 3\n4", {}, 16777217.0f });
    if (nonFinite)
        records.push_back({ true, 1, 1, 1, 1, std::nanf(""), -D::infinity(), "", {}, -F::infinity() });
    // Enough tokens to fill the writer's buffer many times over.
    for (int n = 0; n < 200; ++n)
        records.push_back({ n % 2 == 0, -n, static_cast<unsigned>(n), n * 1000003L, n * 7UL, n / 3.0f, -n / 7.0,
            std::string(static_cast<size_t>(n % 5), 'a' + n % 26), {}, n * 1e-3f });
    return records;
}

} // namespace

TEST(ArchiveTokens, TheWriterWritesWhatTheArchiveWritesTokenByToken)
{
    const std::vector<Record> records = OddRecords(true);
    const std::string expected = Write(records, Way::Archive);
    EXPECT_EQ(Write(records, Way::Tokens), expected);
    EXPECT_EQ(Write(records, Way::TokensWithoutStream), expected);
    // A text: its length, a blank and its bytes; an empty one leaves two blanks before the next token.
    EXPECT_EQ(Write({ { true, 3, 0, 0, 0, 0.5f, 0, "", {}, 2 } }, Way::Tokens), "1 3 0 0 0 0.5 0 0  0 0 2\n");
}

TEST(ArchiveTokens, TheWriterStopsAtAFailedStreamAsTheArchiveDoes)
{
    std::ostringstream out;
    out.imbue(crv::misc::ArchiveNumberLocale());
    boost::archive::text_oarchive ar(out, boost::archive::no_header);
    const crv::misc::ArchiveStreamScope scope(ar, out);
    crv::misc::ArchiveTokenWriter w(ar);
    w << 1;
    out.setstate(std::ios_base::badbit);
    try {
        w << 2.5f;
        FAIL() << "a failed stream took a token";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::output_stream_error);
    }
}

// A stream that takes a few hundred bytes and then fails, as a full disk does.
class FillingBuffer : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        const std::streamsize taken = std::min(n, m_room);
        m_room -= taken;
        return taken;
    }
    int_type overflow(int_type c) override { return xsputn(nullptr, 1) == 1 ? c : traits_type::eof(); }

private:
    std::streamsize m_room = 300;
};

TEST(ArchiveTokens, AStreamThatFailsWhileTheWriterGathersStopsItsNextToken)
{
    FillingBuffer filling;
    std::ostream out(&filling);
    out.imbue(crv::misc::ArchiveNumberLocale());
    boost::archive::text_oarchive ar(out);
    const crv::misc::ArchiveStreamScope scope(ar, out);
    crv::misc::ArchiveTokenWriter w(ar);
    int written = 0;
    try {
        // Gathered tokens reach the stream only when the writer's buffer is full: the first write fails.
        for (; written < 10000; ++written)
            w << 1.25f;
        FAIL() << "a failed stream took every token";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::output_stream_error);
    }
    EXPECT_LT(written, 1000);
}

TEST(ArchiveTokens, TheReaderReadsWhatTheArchiveReadsWhereverTheTokensLie)
{
    const std::vector<Record> records = OddRecords(false);
    const std::string text = Write(records, Way::Archive);
    for (const Input input : { Input::Whole, Input::SmallBlocks, Input::StringStream }) {
        SCOPED_TRACE(static_cast<int>(input));
        const Outcome read = Read(text, records.size(), true, input);
        ASSERT_FALSE(read.second);
        ASSERT_EQ(read.first.size(), records.size());
        for (size_t n = 0; n < records.size(); ++n)
            EXPECT_TRUE(Same(read.first[n], records[n])) << n;
    }
}

TEST(ArchiveTokens, TheReaderRefusesWhatTheArchiveRefusesAndTakesWhatItTakes)
{
    // bool int unsigned long unsigned-long float double text object float; each line differs from a good record
    // in one token, or in the blanks and signs the stream takes.
    const std::string texts[] = {
        "1 3 0 0 0 0.5 0 0  0 0 2",
        "1\t\n 3\r0\v0\f0  0.5 0 0  0 0 2",
        "0 +3 -0 -5 +12 +1.5 -2e+01 3 abc 0 0 -0",
        "1 3 0 0 0 0.5 0 2 \nx 0 0 2",
        "2 3 0 0 0 0.5 0 0  0 0 2",
        "01 3 0 0 0 0.5 0 0  0 0 2",
        "-1 3 0 0 0 0.5 0 0  0 0 2",
        "1x 3 0 0 0 0.5 0 0  0 0 2",
        "1 2147483648 0 0 0 0.5 0 0  0 0 2",
        "1 -2147483649 0 0 0 0.5 0 0  0 0 2",
        "1 3 4294967296 0 0 0.5 0 0  0 0 2",
        "1 3 -1 0 0 0.5 0 0  0 0 2",
        "1 3 0 9223372036854775808 0 0.5 0 0  0 0 2",
        "1 3 0 0 -1 0.5 0 0  0 0 2",
        "1 3 0 0 0 1e39 0 0  0 0 2",
        "1 3 0 0 0 nan 0 0  0 0 2",
        "1 3 0 0 0 0.5 1e999 0  0 0 2",
        "1 3 0 0 0 0.5 --1 0  0 0 2",
        "1 3 0 0 0 1.5.5 0 0  0 0 2",
        "1 3 0 0 0 0.5 0 x  0 0 2",
        "1 3 0 0 0 0.5 0 -1  0 0 2",
        "1 3 0 0 0 0.5 0 5 ab",
        "1 3 0 0 0 0.5 0 0  0 0 1" + std::string(80, '0'),
        "1 3 0 0 0 0.5 0 0  0 0",
        "1 3 0 0 0 0.5 0 0",
        "1 3 0",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const Outcome expected = Read(text, 1, false, Input::StringStream);
        for (const Input input : { Input::Whole, Input::SmallBlocks }) {
            SCOPED_TRACE(static_cast<int>(input));
            const Outcome read = Read(text, 1, true, input);
            EXPECT_EQ(read.second, expected.second);
            if (!expected.second && !read.second)
                EXPECT_TRUE(Same(read.first[0], expected.first[0]));
        }
    }
    EXPECT_FALSE(Read(texts[2], 1, true, Input::Whole).second);
    EXPECT_TRUE(Read(texts[4], 1, true, Input::Whole).second);
}

TEST(ArchiveTokens, AStreamIsLentOnlyWhereTheDirectWayGivesTheSameText)
{
    std::ostringstream fast;
    fast.imbue(crv::misc::ArchiveNumberLocale());
    std::ostringstream plain;
    boost::archive::text_oarchive fastOut(fast, boost::archive::no_header);
    boost::archive::text_oarchive plainOut(plain, boost::archive::no_header);
    {
        const crv::misc::ArchiveStreamScope a(fastOut, fast);
        const crv::misc::ArchiveStreamScope b(plainOut, plain);
        EXPECT_EQ(crv::misc::ArchiveStreamScope::OutputOf(fastOut), &fast);
        // The library's own number text is not what the writer makes.
        EXPECT_EQ(crv::misc::ArchiveStreamScope::OutputOf(plainOut), nullptr);
        fast << std::showpos;
        EXPECT_EQ(crv::misc::ArchiveStreamScope::OutputOf(fastOut), nullptr);
        fast << std::noshowpos;
    }
    EXPECT_EQ(crv::misc::ArchiveStreamScope::OutputOf(fastOut), nullptr);

    const std::string text = "1 2 3";
    crv::misc::ByteViewBuffer view(text.data(), text.size());
    std::istream inPlace(&view);
    inPlace.imbue(crv::misc::ArchiveNumberLocale());
    std::istringstream copied(text);
    copied.imbue(crv::misc::ArchiveNumberLocale());
    boost::archive::text_iarchive inPlaceIn(inPlace, boost::archive::no_header);
    boost::archive::text_iarchive copiedIn(copied, boost::archive::no_header);
    crv::misc::ArchiveReadBuffer* buffer = nullptr;
    {
        const crv::misc::ArchiveStreamScope a(inPlaceIn, inPlace);
        const crv::misc::ArchiveStreamScope b(copiedIn, copied);
        EXPECT_EQ(crv::misc::ArchiveStreamScope::InputOf(inPlaceIn, buffer), &inPlace);
        EXPECT_EQ(buffer, &view);
        EXPECT_EQ(crv::misc::ArchiveStreamScope::InputOf(copiedIn, buffer), nullptr);
        inPlace >> std::noskipws;
        EXPECT_EQ(crv::misc::ArchiveStreamScope::InputOf(inPlaceIn, buffer), nullptr);
        inPlace >> std::skipws;
    }
    EXPECT_EQ(crv::misc::ArchiveStreamScope::InputOf(inPlaceIn, buffer), nullptr);
}
