// The fingerprints of the drills this program wrote: only bytes it wrote are known, a store of any other shape
// trusts nothing, and the store keeps the newest.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "files/WrittenDrills.h"
#include "foundation/ChunkedDigest.h"
#include "foundation/Sha256.h"
#include "support/ReadingJobs.h"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The reading process (this test program, then) leaves a mark where this process can see it, named in its
// environment.
constexpr char kChildMark[] = "CORVANTA_TEST_CHILD_MARK";
void MarkChild()
{
    if (const char* mark = std::getenv(kChildMark))
        ::close(::open(mark, O_CREAT | O_WRONLY, 0600));
}
const crvtest::ArrangeInReadingProcess g_marking(&MarkChild);

using Kind = crv::WrittenDrills::Kind;

class WrittenDrillsTest : public filestest::FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        crv::WrittenDrills::SetStorePathForTesting(Path("written-drills"));
    }
    void TearDown() override
    {
        crv::WrittenDrills::SetStorePathForTesting("");
        FilesFixture::TearDown();
    }
};

TEST(Sha256, KnownDigests)
{
    EXPECT_EQ(crv::misc::Sha256::OfHex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(crv::misc::Sha256::OfHex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Fed in pieces, the same.
    crv::misc::Sha256 hash;
    hash.Update("a", 1);
    hash.Update("bc", 2);
    EXPECT_EQ(hash.FinishHex(), crv::misc::Sha256::OfHex("abc"));
}

// The chunked digest is the SHA-256 of the chunks' SHA-256s, however the bytes are fed and however many threads
// hash them, at every edge of a chunk (and past the chunks a writer may have waiting for their hash).
TEST(ChunkedDigest, IsTheDigestOfTheChunksDigestsAtEveryEdge)
{
    constexpr size_t kChunk = crv::misc::ChunkedDigest::kChunkBytes;
    for (const size_t size :
        { size_t(0), size_t(1), kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 5, 11 * kChunk + 5 }) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 7919) >> 3);
        std::string digests;
        for (size_t at = 0; at < size; at += kChunk) {
            crv::misc::Sha256 chunk;
            const std::string_view piece = std::string_view(bytes).substr(at, kChunk);
            chunk.Update(piece.data(), piece.size());
            chunk.FinishInto(digests);
        }
        const std::string expected = crv::misc::Sha256::OfHex(digests);
        EXPECT_EQ(crv::misc::ChunkedDigest::OfHex(bytes), expected);
        for (const bool onThreads : { false, true }) {
            crv::misc::ChunkedDigest fed(onThreads);
            for (size_t at = 0; at < size; at += 100003)
                fed.Update(bytes.data() + at, std::min<size_t>(100003, size - at));
            EXPECT_EQ(fed.FinishHex(), expected) << onThreads;
        }
    }
    // Not the plain SHA-256, which earlier versions kept: the two kinds are told apart in the store.
    EXPECT_NE(crv::misc::ChunkedDigest::OfHex("abc"), crv::misc::Sha256::OfHex("abc"));
}

TEST_F(WrittenDrillsTest, KnowsExactlyTheBytesItWasTold)
{
    const std::string drill = "22 serialization::archive 18 0 5 30 0.9";
    EXPECT_FALSE(crv::WrittenDrills::Wrote(drill));
    crv::WrittenDrills::Remember(crv::misc::ChunkedDigest::OfHex(drill), drill.size(), Kind::Chunked);
    EXPECT_TRUE(crv::WrittenDrills::Wrote(drill));
    std::string changed = drill;
    changed.back() = '8';
    EXPECT_FALSE(crv::WrittenDrills::Wrote(changed));
    EXPECT_FALSE(crv::WrittenDrills::Wrote(drill + " "));
    // The same digest under another length is another file.
    EXPECT_FALSE(crv::WrittenDrills::Contains(crv::misc::ChunkedDigest::OfHex(drill), drill.size() + 1, Kind::Chunked));
    // Opening asks the store once for the digests of a length, then matches the bytes against them. One kept by
    // an earlier version (the whole SHA-256) still matches, and is kept by its chunked digest from then on.
    const std::string other = drill.substr(0, drill.size() - 1) + "7";
    const std::string otherChunked = crv::misc::ChunkedDigest::OfHex(other);
    crv::WrittenDrills::Remember(crv::misc::Sha256::OfHex(other), other.size(), Kind::Whole);
    crv::WrittenDrills::Remember(crv::misc::Sha256::OfHex(drill + "0"), drill.size() + 1, Kind::Whole);
    const crv::WrittenDrills::Known known = crv::WrittenDrills::DigestsOfLength(drill.size());
    EXPECT_EQ(known.whole.size(), 1u);
    EXPECT_EQ(known.chunked.size(), 1u);
    EXPECT_TRUE(crv::WrittenDrills::WroteOneOf(drill, crv::misc::ChunkedDigest::OfHex(drill), known));
    EXPECT_FALSE(crv::WrittenDrills::Contains(otherChunked, other.size(), Kind::Chunked));
    EXPECT_TRUE(crv::WrittenDrills::WroteOneOf(other, otherChunked, known));
    EXPECT_TRUE(crv::WrittenDrills::Contains(otherChunked, other.size(), Kind::Chunked));
    EXPECT_FALSE(crv::WrittenDrills::WroteOneOf(changed, crv::misc::ChunkedDigest::OfHex(changed), known));
    EXPECT_FALSE(crv::WrittenDrills::WroteOneOf(drill, crv::misc::ChunkedDigest::OfHex(drill), {}));
    EXPECT_TRUE(crv::WrittenDrills::DigestsOfLength(drill.size() + 2).Empty());
    // A digest is known only as the kind it was kept as.
    EXPECT_FALSE(crv::WrittenDrills::Contains(crv::misc::Sha256::OfHex(other), other.size(), Kind::Chunked));
}

TEST_F(WrittenDrillsTest, AStoreOfAnyOtherShapeTrustsNothingAndIsMendedByTheNextSave)
{
    const std::string drill = "a drill";
    const std::string digest = crv::misc::ChunkedDigest::OfHex(drill);
    const std::vector<std::string> stores {
        digest + " 7 chunky\n", // a kind this version does not know
        digest.substr(0, 63) + " 7\n", // a digit short
        std::string(digest).replace(0, 1, "G") + " 7\n", // not hex
        digest + " 7x chunked\n", // not a length
        digest + "\n", // no length
        digest + " 99999999999999999999999\n", // a length past any file
        digest + " 99999999999999999999\n", // past what a length can hold
        std::string(200 * 1024, 'a') + "\n" + digest + " 7\n", // far larger than a store can be
    };
    for (const std::string& store : stores) {
        SCOPED_TRACE(store.substr(0, 80));
        WriteBytes(Path("written-drills"), store);
        EXPECT_FALSE(crv::WrittenDrills::Wrote(drill));
        crv::WrittenDrills::Remember(digest, drill.size(), Kind::Chunked);
        EXPECT_TRUE(crv::WrittenDrills::Wrote(drill));
    }
    // A digest that is no digest is never kept.
    crv::WrittenDrills::Remember("not a digest", 7, Kind::Chunked);
    EXPECT_EQ(ReadBytes(Path("written-drills")).find("not a digest"), std::string::npos);
}

TEST_F(WrittenDrillsTest, KeepsTheNewestWhenFull)
{
    auto drill = [](size_t i) { return "drill " + std::to_string(i); };
    for (size_t i = 0; i <= crv::WrittenDrills::kKept; ++i)
        crv::WrittenDrills::Remember(crv::misc::ChunkedDigest::OfHex(drill(i)), drill(i).size(), Kind::Chunked);
    EXPECT_FALSE(crv::WrittenDrills::Wrote(drill(0)));
    EXPECT_TRUE(crv::WrittenDrills::Wrote(drill(1)));
    EXPECT_TRUE(crv::WrittenDrills::Wrote(drill(crv::WrittenDrills::kKept)));
    // Writing a known drill again moves it to the front instead of keeping it twice.
    crv::WrittenDrills::Remember(crv::misc::ChunkedDigest::OfHex(drill(1)), drill(1).size(), Kind::Chunked);
    const std::string store = ReadBytes(Path("written-drills"));
    EXPECT_EQ(std::count(store.begin(), store.end(), '\n'), static_cast<long>(crv::WrittenDrills::kKept));
    EXPECT_EQ(store.substr(0, 64), crv::misc::ChunkedDigest::OfHex(drill(1)));
}

TEST_F(WrittenDrillsTest, ADrillThisProgramWroteOpensWithoutTheChildAndAnyOtherThroughIt)
{
    setenv(kChildMark, Path("child-ran").utf8_str(), 1);
    const crvtest::ReadThroughThisProgram reader;
    BuildRichDrill();
    P(1)->SetPersonName("Aaaa");
    ASSERT_TRUE(DrillDocument::WriteFile(Path("own.drl"), show));
    const std::string own = Snapshot();
    // The same length, other bytes: a drill from elsewhere, or this one changed since.
    P(1)->SetPersonName("Bbbb");
    const std::string outside = DrillDocument::WriteToString(show);
    ASSERT_EQ(outside.size(), ReadBytes(Path("own.drl")).size());
    WriteBytes(Path("outside.drl"), outside);
    const std::string other = Snapshot();

    // A store as an earlier version kept it: the drill's SHA-256 over all its bytes.
    const std::string ownBytes = ReadBytes(Path("own.drl"));
    const std::string wholeStore = crv::misc::Sha256::OfHex(ownBytes) + " " + std::to_string(ownBytes.size()) + "\n";
    const std::string store = ReadBytes(Path("written-drills"));

    struct Case {
        const char* file;
        const std::string& store;
        bool throughChild;
        const std::string& model;
    };
    for (const Case& c : { Case { "own.drl", store, false, own }, Case { "outside.drl", store, true, other },
             Case { "own.drl", wholeStore, false, own } }) {
        SCOPED_TRACE(std::string(c.file) + (&c.store == &wholeStore ? ", whole digest" : ""));
        WriteBytes(Path("written-drills"), c.store);
        wxRemoveFile(Path("child-ran"));
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(Path(c.file), read);
        EXPECT_TRUE(r.IsOk()) << r.message;
        EXPECT_EQ(Snapshot(), c.model);
        EXPECT_EQ(wxFileName::FileExists(Path("child-ran")), c.throughChild);
    }
    // The old fingerprint was matched and the chunked one kept, so the next opening hashes on all threads.
    EXPECT_TRUE(
        crv::WrittenDrills::Contains(crv::misc::ChunkedDigest::OfHex(ownBytes), ownBytes.size(), Kind::Chunked));
    unsetenv(kChildMark);
}

} // namespace
