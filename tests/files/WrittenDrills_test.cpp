// The fingerprints of the drills this program wrote: only bytes it wrote are known, a store of any other shape
// trusts nothing, and the store keeps the newest.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "files/IsolatedReader.h"
#include "files/WrittenDrills.h"
#include "foundation/Sha256.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// The reading child leaves a mark where this process can see it.
std::string g_childMark;
void MarkChild()
{
    ::close(::open(g_childMark.c_str(), O_CREAT | O_WRONLY, 0600));
}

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

TEST_F(WrittenDrillsTest, KnowsExactlyTheBytesItWasTold)
{
    const std::string drill = "22 serialization::archive 18 0 5 30 0.9";
    EXPECT_FALSE(crv::WrittenDrills::Wrote(drill));
    crv::WrittenDrills::Remember(crv::misc::Sha256::OfHex(drill), drill.size());
    EXPECT_TRUE(crv::WrittenDrills::Wrote(drill));
    std::string changed = drill;
    changed.back() = '8';
    EXPECT_FALSE(crv::WrittenDrills::Wrote(changed));
    EXPECT_FALSE(crv::WrittenDrills::Wrote(drill + " "));
    // The same digest under another length is another file.
    EXPECT_FALSE(crv::WrittenDrills::Contains(crv::misc::Sha256::OfHex(drill), drill.size() + 1));
    // Opening asks the store once for the digests of a length, then hashes the bytes against them.
    const std::string other = drill.substr(0, drill.size() - 1) + "7";
    crv::WrittenDrills::Remember(crv::misc::Sha256::OfHex(other), other.size());
    crv::WrittenDrills::Remember(crv::misc::Sha256::OfHex(drill + "0"), drill.size() + 1);
    const std::vector<std::string> digests = crv::WrittenDrills::DigestsOfLength(drill.size());
    EXPECT_EQ(digests.size(), 2u);
    EXPECT_TRUE(crv::WrittenDrills::WroteOneOf(drill, digests));
    EXPECT_TRUE(crv::WrittenDrills::WroteOneOf(other, digests));
    EXPECT_FALSE(crv::WrittenDrills::WroteOneOf(changed, digests));
    EXPECT_FALSE(crv::WrittenDrills::WroteOneOf(drill, {}));
    EXPECT_TRUE(crv::WrittenDrills::DigestsOfLength(drill.size() + 2).empty());
}

TEST_F(WrittenDrillsTest, AStoreOfAnyOtherShapeTrustsNothingAndIsMendedByTheNextSave)
{
    const std::string drill = "a drill";
    const std::string digest = crv::misc::Sha256::OfHex(drill);
    const std::vector<std::string> stores {
        digest.substr(0, 63) + " 7\n", // a digit short
        std::string(digest).replace(0, 1, "G") + " 7\n", // not hex
        digest + " 7x\n", // not a length
        digest + "\n", // no length
        digest + " 99999999999999999999999\n", // a length past any file
        digest + " 99999999999999999999\n", // past what a length can hold
        std::string(200 * 1024, 'a') + "\n" + digest + " 7\n", // far larger than a store can be
    };
    for (const std::string& store : stores) {
        SCOPED_TRACE(store.substr(0, 80));
        WriteBytes(Path("written-drills"), store);
        EXPECT_FALSE(crv::WrittenDrills::Wrote(drill));
        crv::WrittenDrills::Remember(digest, drill.size());
        EXPECT_TRUE(crv::WrittenDrills::Wrote(drill));
    }
    // A digest that is no digest is never kept.
    crv::WrittenDrills::Remember("not a digest", 7);
    EXPECT_EQ(ReadBytes(Path("written-drills")).find("not a digest"), std::string::npos);
}

TEST_F(WrittenDrillsTest, KeepsTheNewestWhenFull)
{
    auto drill = [](size_t i) { return "drill " + std::to_string(i); };
    for (size_t i = 0; i <= crv::WrittenDrills::kKept; ++i)
        crv::WrittenDrills::Remember(crv::misc::Sha256::OfHex(drill(i)), drill(i).size());
    EXPECT_FALSE(crv::WrittenDrills::Wrote(drill(0)));
    EXPECT_TRUE(crv::WrittenDrills::Wrote(drill(1)));
    EXPECT_TRUE(crv::WrittenDrills::Wrote(drill(crv::WrittenDrills::kKept)));
    // Writing a known drill again moves it to the front instead of keeping it twice.
    crv::WrittenDrills::Remember(crv::misc::Sha256::OfHex(drill(1)), drill(1).size());
    const std::string store = ReadBytes(Path("written-drills"));
    EXPECT_EQ(std::count(store.begin(), store.end(), '\n'), static_cast<long>(crv::WrittenDrills::kKept));
    EXPECT_EQ(store.substr(0, 64), crv::misc::Sha256::OfHex(drill(1)));
}

TEST_F(WrittenDrillsTest, ADrillThisProgramWroteOpensWithoutTheChildAndAnyOtherThroughIt)
{
    g_childMark = std::string(Path("child-ran").utf8_str());
    crv::IsolatedReader::SetChildHooks(&MarkChild, nullptr);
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

    struct Case {
        const char* file;
        bool throughChild;
        const std::string& model;
    };
    for (const Case& c : { Case { "own.drl", false, own }, Case { "outside.drl", true, other } }) {
        SCOPED_TRACE(c.file);
        wxRemoveFile(Path("child-ran"));
        ProductionInfo read;
        const DrillReadResult r = DrillDocument::ReadFile(Path(c.file), read);
        EXPECT_TRUE(r.IsOk()) << r.message;
        EXPECT_EQ(Snapshot(), c.model);
        EXPECT_EQ(wxFileName::FileExists(Path("child-ran")), c.throughChild);
    }
    crv::IsolatedReader::SetChildHooks(nullptr, nullptr);
}

} // namespace
