// A fixed-seed mutation run over the drill reader, the show file reader and the drill JSON importer: damaged
// input of every shape must end in a refusal or a read, never in a crash or a hang.

#include "FilesFixture.h"

#include "equipment/PropMulti.h"
#include "files/DrillDocument.h"
#include "files/DrillJson.h"
#include "files/FormFile.h"
#include "files/IsolatedReader.h"
#include "files/PropFile.h"
#include "files/ShowFile.h"
#include "forms/FormPod.h"
#include "foundation/MiscFiles.h"
#include "platform/json/wxJSONWriter.h"
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <random>

using namespace filestest;

namespace {

class ReaderFuzz : public FilesFixture { };

// One random change of the kinds damaged files show: flipped bytes, cut, repeated or removed stretches, and
// numbers replaced by extreme ones (counts, sizes and class ids in the archive).
std::string Mutate(const std::string& in, std::mt19937& rng)
{
    std::string s = in;
    if (s.empty())
        return s;
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int kind = static_cast<int>(pick(6));
    const size_t at = pick(s.size());
    switch (kind) {
    case 0:
        s[at] = static_cast<char>(pick(256));
        break;
    case 1:
        s.resize(at);
        break;
    case 2:
        s.erase(at, pick(64) + 1);
        break;
    case 3:
        s.insert(at, s.substr(pick(s.size()), pick(64) + 1));
        break;
    case 4: {
        static const char* const numbers[]
            = { "-1", "0", "2147483647", "-2147483648", "99999999999999999999", "4294967295", "1e38", "nan", "7" };
        const size_t start = s.find_first_of("0123456789", at);
        if (start == std::string::npos)
            break;
        const size_t end = s.find_first_not_of("0123456789", start);
        s.replace(start, end - start, numbers[pick(9)]);
        break;
    }
    default:
        s.insert(at, 1, "{}[]\":, \n"[pick(9)]);
        break;
    }
    return s;
}

} // namespace

TEST_F(ReaderFuzz, DamagedDrillShowAndJsonFilesAreRefusedOrRead)
{
    BuildRichDrill();
    const std::string drill = DrillDocument::WriteToString(show);
    const std::string showFile = ShowFile::WriteToString(show);
    const std::string json = wxJSONWriter().WriteUtf8(DrillJson::BuildDrill(show));
    ASSERT_FALSE(drill.empty());

    // A damaged file that makes the reader run on is stopped by the reading child's time limit.
    const int limit = crv::IsolatedReader::GetTimeLimit();
    crv::IsolatedReader::SetTimeLimit(2);
    std::mt19937 rng(20240611u);
    constexpr int kRounds = 300;
    int drillRefused = 0, jsonRefused = 0;
    wxLogNull quiet;
    for (int round = 0; round < kRounds; ++round) {
        std::string d = Mutate(drill, rng);
        if (round % 3 == 0)
            d = Mutate(d, rng);
        ProductionInfo target;
        drillRefused += !DrillDocument::ReadString(d, target).IsOk();

        ProductionInfo shown;
        ShowFile::ReadString(Mutate(showFile, rng), shown);

        WriteBytes(Path("fuzz.json"), Mutate(json, rng));
        wxString message;
        jsonRefused += !DrillJson::ImportDrill(Path("fuzz.json"), show, message);

        // A refused drill leaves a half-read model, as the program does before its new-drill reset; rebuild.
        if (round % 25 == 0) {
            PerformerListSingleton::DestroyInstance();
            DrillSetListSingleton::DestroyInstance();
            BuildRichDrill();
        }
    }
    crv::IsolatedReader::SetTimeLimit(limit);
    EXPECT_GT(drillRefused, kRounds / 3) << "most damage is noticed";
    EXPECT_GT(jsonRefused, 0);
}

TEST_F(ReaderFuzz, DamagedPropFilesAreRefusedWithAMessageOrRead)
{
    PropMulti combined;
    combined.AddProp(std::make_unique<Prop>(), 30.0f, VECTOR3(1.0f, 0.5f, 0.0f));
    auto cutout = std::make_unique<Prop>();
    cutout->SetType(PROP_CUTOUT, false);
    combined.AddProp(std::move(cutout), -45.0f, VECTOR3(-1.0f, 2.0f, 0.0f));
    const std::string file = crv::PropFile::WriteToString(&combined);
    const int limit = crv::IsolatedReader::GetTimeLimit();
    crv::IsolatedReader::SetTimeLimit(2);
    std::mt19937 rng(20261227u);
    int refused = 0;
    wxLogNull quiet;
    for (int round = 0; round < 200; ++round) {
        const crv::PropFile::ReadResult read = crv::PropFile::ReadString(Mutate(Mutate(file, rng), rng));
        EXPECT_EQ(read.ok, read.message.empty());
        refused += !read.ok;
    }
    crv::IsolatedReader::SetTimeLimit(limit);
    EXPECT_GT(refused, 50) << "most damage is noticed";
}

// Inputs the fuzz targets found (they ask the archive library for hundreds of gigabytes): the program reads them
// in the isolated child, which refuses them quickly.
TEST_F(ReaderFuzz, FuzzFindingsAreRefused)
{
    // Inputs the fuzz targets found crashing or exhausting the archive library when it reads in-process; the
    // program reads them in the isolated child, which refuses them and leaves this process whole.
    const std::string dir = crvtest::SourceDir() + "/tests/fixtures/files/";
    const char* shows[] = { "fuzz-huge-string.Crv", "fuzz-long-number.Crv" };
    const char* forms[] = { "fuzz-huge-string.frm", "fuzz-boost-segv.frm" };
    std::string bytes;
    for (const char* name : shows) {
        ASSERT_TRUE(crv::misc::ReadFileBytes(wxString::FromUTF8(dir + name), bytes)) << name;
        ProductionInfo shown;
        EXPECT_FALSE(ShowFile::ReadString(bytes, shown)) << name;
    }
    for (const char* name : forms) {
        ASSERT_TRUE(crv::misc::ReadFileBytes(wxString::FromUTF8(dir + name), bytes)) << name;
        FormPod pod;
        EXPECT_FALSE(crv::FormFile::ReadString(bytes, pod)) << name;
    }
    ASSERT_TRUE(crv::misc::ReadFileBytes(wxString::FromUTF8(dir + "fuzz-alloc-too-big.drl"), bytes));
    ProductionInfo show;
    EXPECT_NE(DrillDocument::ReadString(bytes, show).status, DrillReadResult::Ok);
}
