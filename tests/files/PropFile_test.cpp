// Prop files: both forms read back what was written, through the isolated reader; a file that is no prop file,
// or a damaged or crafted one, gives a message and no prop.

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "files/IsolatedReader.h"
#include "files/PropFile.h"
#include "foundation/MiscFiles.h"
#include "foundation/SafeSave.h"
#include "support/TestEnvironment.h"

#include <boost/archive/text_oarchive.hpp>
#include <gtest/gtest.h>
#include <wx/filename.h>

#include <sstream>

namespace {

Prop MakeProp(float x, int type)
{
    Prop prop(VECTOR3(x, 0.25f, 0.5f), VECTOR3(0.1f, 0.2f, 0.3f));
    prop.SetType(type, false);
    prop.SetStandable(false);
    return prop;
}

class PropFileTest : public ::testing::TestWithParam<bool> {
protected:
    // Each case runs in the child process and, for comparison, in this one.
    void SetUp() override { crv::IsolatedReader::SetEnabled(GetParam()); }
    void TearDown() override { crv::IsolatedReader::SetEnabled(true); }
};

TEST_P(PropFileTest, BothPointerFormsAndTheOlderObjectFormReadBack)
{
    PropMulti combined;
    combined.AddProp(std::make_unique<Prop>(MakeProp(0.5f, PROP_PRISM)), 0.0f, VECTOR3(0, 0, 0));
    combined.AddProp(std::make_unique<Prop>(MakeProp(0.7f, PROP_CUTOUT)), 45.0f, VECTOR3(1.0f, -2.0f, 0.0f));
    crv::PropFile::ReadResult read = crv::PropFile::ReadString(crv::PropFile::WriteToString(&combined));
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_TRUE(read.failures.empty());
    ASSERT_TRUE(read.prop && read.prop->IsMulti());
    const auto& parts = static_cast<const PropMulti&>(*read.prop);
    ASSERT_EQ(parts.GetCount(), 2u);
    EXPECT_FLOAT_EQ(parts.GetProp(1)->GetAngle(), 45.0f);
    EXPECT_FLOAT_EQ(parts.GetProp(1)->GetPosition().y, -2.0f);
    EXPECT_EQ(parts.GetProp(1)->GetType(), PROP_CUTOUT);
    EXPECT_FLOAT_EQ(parts.GetProp(0)->GetSize().x, 0.5f);
    // What was read writes the same file again.
    EXPECT_EQ(crv::PropFile::WriteToString(read.prop.get()), crv::PropFile::WriteToString(&combined));

    const Prop single = MakeProp(0.9f, PROP_CUTOUT);
    read = crv::PropFile::ReadString(crv::PropFile::WriteToString(&single));
    ASSERT_TRUE(read.ok) << read.message;
    ASSERT_TRUE(read.prop && !read.prop->IsMulti());
    EXPECT_FLOAT_EQ(static_cast<const Prop&>(*read.prop).GetSize().x, 0.9f);
    EXPECT_FALSE(read.prop->IsStandable());

    read = crv::PropFile::ReadString(crv::PropFile::WriteToString(nullptr));
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.prop, nullptr);

    // The older form holds the object itself: the pointer form fails once, then it reads.
    std::ostringstream old;
    {
        boost::archive::text_oarchive ar(old);
        ar << static_cast<const Prop&>(single);
    }
    read = crv::PropFile::ReadString(old.str());
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.failures.size(), 1u);
    ASSERT_TRUE(read.prop && !read.prop->IsMulti());
    EXPECT_FLOAT_EQ(static_cast<const Prop&>(*read.prop).GetSize().x, 0.9f);
}

TEST_P(PropFileTest, GarbageTruncatedAndCraftedFilesGiveAMessageAndNoProp)
{
    PropMulti combined;
    combined.AddProp(std::make_unique<Prop>(MakeProp(0.5f, PROP_PRISM)), 10.0f, VECTOR3(1, 1, 0));
    const std::string whole = crv::PropFile::WriteToString(&combined);
    std::string hugeName;
    ASSERT_TRUE(crv::misc::ReadFileBytes(
        wxString::FromUTF8(crvtest::SourceDir() + "/tests/fixtures/equipment/prop-huge-name.txt"), hugeName));
    const std::string cases[] = {
        "",
        "not a prop file at all",
        "4000000000 serialization::archive 17",
        whole.substr(0, whole.size() / 2),
        hugeName,
    };
    for (const std::string& bytes : cases) {
        const crv::PropFile::ReadResult read = crv::PropFile::ReadString(bytes);
        EXPECT_FALSE(read.ok) << bytes.substr(0, 60);
        EXPECT_EQ(read.prop, nullptr);
        EXPECT_FALSE(read.failures.empty());
        EXPECT_TRUE(read.message.StartsWith("An Error occurred while trying to load this file\nError code "))
            << read.message;
    }
}

INSTANTIATE_TEST_SUITE_P(InChildAndInProcess, PropFileTest, ::testing::Values(true, false));

TEST(PropFileSave, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    const wxString path = wxFileName::CreateTempFileName("propfile") + ".prp";
    const Prop first = MakeProp(0.4f, PROP_PRISM);
    ASSERT_TRUE(crv::PropFile::Write(path, &first));
    std::string before;
    ASSERT_TRUE(crv::misc::ReadFileBytes(path, before));
    EXPECT_EQ(before, crv::PropFile::WriteToString(&first));

    crv::misc::SafeSave::Faults faults;
    faults.failWriteAfter = 10;
    crv::misc::SafeSave::SetFaultsForTesting(faults);
    const Prop second = MakeProp(0.8f, PROP_CUTOUT);
    wxString error;
    EXPECT_FALSE(crv::PropFile::Write(path, &second, &error));
    crv::misc::SafeSave::SetFaultsForTesting({});
    EXPECT_NE(error.Find(path), wxNOT_FOUND) << error;
    std::string after;
    ASSERT_TRUE(crv::misc::ReadFileBytes(path, after));
    EXPECT_EQ(after, before);

    const crv::PropFile::ReadResult missing = crv::PropFile::Read(path + ".gone");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.message.empty());
    wxRemoveFile(path);
}

} // namespace
