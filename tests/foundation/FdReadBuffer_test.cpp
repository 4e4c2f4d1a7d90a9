// The pipe reader's buffer: every byte arrives in order, and with room to keep them the bytes read stay where they
// were read, so a text of the archive is taken in place, until the room is full; from there on it reads as without.
#include "foundation/ArchiveNumberLocale.h"
#include "foundation/ArchiveStreamScope.h"
#include "foundation/ArchiveTokenReader.h"
#include "foundation/FdReadBuffer.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

char PatternAt(size_t i)
{
    return static_cast<char>('a' + (i * 7 + i / 4099) % 26);
}

// Writes the bytes into a pipe from a thread of its own, in pieces, and closes it.
class Pipe {
public:
    explicit Pipe(std::string bytes)
    {
        if (pipe(m_fds) != 0)
            throw std::runtime_error("no pipe");
        m_writer = std::thread([this, bytes = std::move(bytes)] {
            for (size_t done = 0; done < bytes.size();) {
                const ssize_t n = write(m_fds[1], bytes.data() + done, std::min<size_t>(10000, bytes.size() - done));
                if (n <= 0)
                    break;
                done += static_cast<size_t>(n);
            }
            close(m_fds[1]);
        });
    }
    ~Pipe()
    {
        m_writer.join();
        close(m_fds[0]);
    }
    int ReadEnd() const { return m_fds[0]; }

private:
    int m_fds[2] = { -1, -1 };
    std::thread m_writer;
};

} // namespace

TEST(FdReadBuffer, KeptBytesStayWhereTheyWereReadUntilTheRoomIsFull)
{
    constexpr size_t kBytes = 300 * 1024;
    std::string bytes(kBytes, '\0');
    for (size_t i = 0; i < kBytes; ++i)
        bytes[i] = PatternAt(i);
    struct Case {
        const char* name;
        size_t keep;
        size_t keptUpTo; // bytes read while the buffer still keeps them
    };
    const Case cases[] = {
        { "no room", 0, 0 },
        { "room for a third", 100 * 1024, 100 * 1024 },
        { "room for all", 400 * 1024, kBytes },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pipe pipe(bytes);
        crv::misc::FdReadBuffer buffer(pipe.ReadEnd(), 4096, c.keep);
        std::vector<const char*> kept; // where each byte read into the room lies
        size_t n = 0;
        for (;; ++n) {
            const auto ch = buffer.sgetc();
            if (ch == std::char_traits<char>::eof())
                break;
            ASSERT_EQ(static_cast<char>(ch), PatternAt(n)) << "byte " << n;
            ASSERT_EQ(buffer.KeepsReadBytes(), n < c.keptUpTo) << "byte " << n;
            if (buffer.KeepsReadBytes())
                kept.push_back(buffer.Unread());
            buffer.sbumpc();
        }
        EXPECT_EQ(n, kBytes);
        // Every byte read into the room is still there once all was read.
        for (size_t i = 0; i < kept.size(); ++i)
            ASSERT_EQ(*kept[i], PatternAt(i)) << "byte " << i;
    }
}

TEST(FdReadBuffer, TheReaderTakesTextsInPlaceWhileTheBufferKeepsThem)
{
    std::ostringstream out;
    out.imbue(crv::misc::ArchiveNumberLocale());
    std::vector<std::string> texts;
    {
        boost::archive::text_oarchive ar(out, boost::archive::no_header);
        for (int i = 0; i < 40; ++i) {
            texts.push_back(std::string(1000 + i * 37, static_cast<char>('a' + i % 26)) + " with blanks");
            ar << texts.back();
        }
    }
    // Room for about half of the texts.
    const Pipe pipe(out.str());
    crv::misc::FdReadBuffer buffer(pipe.ReadEnd(), 8192, out.str().size() / 2);
    std::istream in(&buffer);
    in.imbue(crv::misc::ArchiveNumberLocale());
    crv::misc::ReadNumbersInPlace(in);
    boost::archive::text_iarchive ar(in, boost::archive::no_header);
    const crv::misc::ArchiveStreamScope scope(ar, in);
    int inPlace = 0;
    int copied = 0;
    for (const std::string& expected : texts) {
        std::string storage;
        std::string_view text;
        crv::misc::ArchiveTokenReader(ar).ReadText(text, storage);
        ASSERT_EQ(text, expected);
        (storage.empty() ? inPlace : copied) += 1;
    }
    // The texts of the kept half (less the one across a read's end) come in place, the others are copied.
    EXPECT_GT(inPlace, 10);
    EXPECT_GT(copied, 10);
}
