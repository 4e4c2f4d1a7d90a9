// A drill file's bytes mapped instead of copied: only regular files map, and this process's own reads go through
// the descriptor, so a file another program shortens meanwhile gives fewer bytes rather than a crash.

#include "FilesFixture.h"

#include "files/DrillDocument.h"
#include "foundation/ChunkedDigest.h"
#include "foundation/MappedFile.h"

#include <unistd.h>

using namespace filestest;

namespace {

class MappedFileTest : public FilesFixture { };

TEST_F(MappedFileTest, OnlyRegularFilesMapAndReadsFollowTheFile)
{
    WriteBytes(Path("empty.drl"), "");
    WriteBytes(Path("some.drl"), "22 serialization::archive 18 0 5 30");
    wxFileName::Mkdir(Path("folder.drl"));
    struct Case {
        const char* name;
        bool opens;
        std::string bytes;
    };
    const Case cases[] = {
        { "missing.drl", false, "" },
        { "folder.drl", false, "" },
        { "empty.drl", true, "" },
        { "some.drl", true, "22 serialization::archive 18 0 5 30" },
    };
    for (const Case& c : cases) {
        crv::misc::MappedFile file;
        ASSERT_EQ(file.Open(Path(c.name)), c.opens) << c.name;
        EXPECT_EQ(file.Bytes(), c.bytes) << c.name;
        std::string read;
        EXPECT_EQ(file.Read(10, read), c.opens) << c.name;
        EXPECT_EQ(read, c.bytes.substr(0, 10)) << c.name;
        crv::misc::FileCopy copy;
        EXPECT_EQ(file.Read(file.Size() + 10, copy), c.opens) << c.name;
        EXPECT_EQ(copy.Bytes(), c.bytes) << c.name;
        std::string digest;
        EXPECT_EQ(file.ReadDigested(copy, digest), c.opens) << c.name;
        EXPECT_EQ(copy.Bytes(), c.bytes) << c.name;
        if (c.opens)
            EXPECT_EQ(digest, crv::misc::ChunkedDigest::OfHex(c.bytes)) << c.name;
    }

    // A file of several chunks is read and hashed on several threads: the copy and its digest are the file's. It
    // is larger than a huge page, which a plain copy of it is made in.
    std::string large(9 * crv::misc::ChunkedDigest::kChunkBytes + 17, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + i % 23);
    WriteBytes(Path("large.drl"), large);
    {
        crv::misc::MappedFile file;
        ASSERT_TRUE(file.Open(Path("large.drl")));
        crv::misc::FileCopy copy;
        std::string digest;
        ASSERT_TRUE(file.ReadDigested(copy, digest));
        EXPECT_TRUE(copy.Bytes() == large);
        EXPECT_EQ(digest, crv::misc::ChunkedDigest::OfHex(large));
        crv::misc::FileCopy plain;
        ASSERT_TRUE(file.Read(file.Size(), plain));
        EXPECT_TRUE(plain.Bytes() == large);
        // Shortened since it was opened, inside its second chunk: its copy would not be the file that was hashed,
        // and a plain read gives what is left.
        const size_t left = crv::misc::ChunkedDigest::kChunkBytes + 1000;
        ASSERT_EQ(truncate(Path("large.drl").fn_str(), static_cast<off_t>(left)), 0);
        EXPECT_FALSE(file.ReadDigested(copy, digest));
        ASSERT_TRUE(file.Read(file.Size(), plain));
        EXPECT_TRUE(plain.Bytes() == std::string_view(large).substr(0, left));
    }

    crv::misc::MappedFile file;
    ASSERT_TRUE(file.Open(Path("some.drl")));
    ASSERT_EQ(truncate(Path("some.drl").fn_str(), 5), 0);
    std::string read;
    EXPECT_TRUE(file.Read(file.Size(), read));
    EXPECT_EQ(read, "22 se") << "what is left of the shortened file";
    crv::misc::FileCopy copy;
    EXPECT_TRUE(file.Read(file.Size(), copy));
    EXPECT_EQ(copy.Bytes(), "22 se");

    ProductionInfo target;
    EXPECT_EQ(DrillDocument::ReadFile(Path("folder.drl"), target).status, DrillReadResult::ArchiveError);
}

} // namespace
