// Files the readers refuse part way, read in this process: whatever the archive library made for them before the
// refusal is freed, once, and the file is still refused.

#include "FilesFixture.h"

#include "equipment/PropMulti.h"
#include "files/DrillDocument.h"
#include "files/FormFile.h"
#include "files/IsolatedReader.h"
#include "files/PropFile.h"
#include "forms/FormCircle.h"
#include "foundation/AllocationCap.h"

#include <algorithm>
#include <functional>
#include <limits>

using namespace filestest;

namespace {

class RefusedReads : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        crv::IsolatedReader::SetEnabled(false);
    }
    void TearDown() override
    {
        crv::IsolatedReader::SetEnabled(true);
        FilesFixture::TearDown();
    }
};

// What a read leaves allocated, once earlier reads have made what the program keeps for good (the library's class
// tables, texts looked up once): the least of three reads, as the count sees the whole process and another thread
// may now and then free or make something meanwhile; a leak shows in every read. The read says whether the file
// was read.
long LeftBehind(const std::function<bool()>& read, bool& wasRead)
{
    const wxLogNull quiet;
    read();
    read();
    long least = std::numeric_limits<long>::max();
    for (int i = 0; i < 3; ++i) {
        const crv::misc::AllocationCount count;
        wasRead = read();
        least = std::min(least, count.Live());
    }
    return least;
}

// The bytes cut after each of their words from the first'th on, short of the last `kept` words (at least one:
// the whole file reads).
std::vector<std::string> Cuts(const std::string& bytes, size_t first, size_t kept = 1)
{
    std::vector<size_t> ends;
    for (size_t i = 1; i <= bytes.size(); ++i)
        if ((i == bytes.size() || std::isspace(static_cast<unsigned char>(bytes[i])))
            && !std::isspace(static_cast<unsigned char>(bytes[i - 1])))
            ends.push_back(i);
    std::vector<std::string> cuts;
    for (size_t w = first; w + kept < ends.size(); ++w)
        cuts.push_back(bytes.substr(0, ends[w]));
    return cuts;
}

void ExpectRefusedLeavingNothing(
    const std::vector<std::string>& files, const std::function<bool(const std::string&)>& read)
{
    ASSERT_FALSE(files.empty());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE("file " + std::to_string(i) + ": ..."
            + files[i].substr(files[i].size() - std::min<size_t>(40, files[i].size())));
        bool wasRead = true;
        // Below 0 when the read gave back something an earlier one kept.
        EXPECT_LE(LeftBehind([&] { return read(files[i]); }, wasRead), 0);
        EXPECT_FALSE(wasRead);
    }
}

Prop Part(float size)
{
    return Prop(VECTOR3(size, 0.25f, 0.5f), VECTOR3(0.1f, 0.2f, 0.3f));
}

} // namespace

TEST_F(RefusedReads, AFormFileCutAnywhereLeavesNothingBehind)
{
    FormPod pod;
    auto circle = std::make_shared<FormCircle>();
    circle->SetName("circle");
    circle->SetPoint({ 5, 5 }, FormCircle::CENTER);
    circle->SetPoint({ 6, 5 }, FormCircle::RADIUS);
    circle->SetComplete(true);
    circle->SetNumberOfDots(6);
    ASSERT_TRUE(pod.AddForm(circle));
    const std::string bytes = crv::FormFile::WriteToString(pod);
    {
        FormPod read;
        ASSERT_TRUE(crv::FormFile::ReadString(bytes, read));
    }
    ExpectRefusedLeavingNothing(Cuts(bytes, 2), [](const std::string& file) {
        FormPod read;
        return crv::FormFile::ReadString(file, read);
    });
}

TEST_F(RefusedReads, APropFileCutOrNamingPartsItCannotHoldLeavesNothingBehind)
{
    PropMulti combined;
    combined.AddProp(std::make_unique<Prop>(Part(0.5f)), 0.0f, VECTOR3(0, 0, 0));
    combined.AddProp(std::make_unique<Prop>(Part(0.7f)), 45.0f, VECTOR3(1.0f, -2.0f, 0.0f));
    const std::string bytes = crv::PropFile::WriteToString(&combined);
    ASSERT_TRUE(crv::PropFile::ReadString(bytes).ok);
    std::vector<std::string> files = Cuts(bytes, 2);
    // The second part's class and object numbers come just before its first field. Named as the first part's
    // object, the second part is that part itself (the list owns it already); named as of the combined class,
    // it is another combined prop, which the list cannot hold.
    const size_t second = bytes.find(" 6.999999881e-01");
    ASSERT_NE(second, std::string::npos) << bytes;
    ASSERT_EQ(bytes.substr(second - 4, 4), " 2\n2") << "layout changed";
    files.push_back(bytes.substr(0, second - 1) + "1" + bytes.substr(second));
    files.push_back(bytes.substr(0, second - 3) + "0" + bytes.substr(second - 2));
    ExpectRefusedLeavingNothing(files, [](const std::string& file) { return crv::PropFile::ReadString(file).ok; });
}

TEST_F(RefusedReads, ADrillCutAnywhereLeavesNothingBehind)
{
    BuildRichDrill();
    const std::string bytes = DrillDocument::WriteToString(show);
    const std::string before = Snapshot();
    ExpectRefusedLeavingNothing(Cuts(bytes, 2), [](const std::string& file) {
        ProductionInfo read;
        return DrillDocument::ReadString(file, read).IsOk();
    });
    EXPECT_EQ(Snapshot(), before);
}
