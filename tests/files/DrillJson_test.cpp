// The drill JSON and ensemble JSON files: both ways, the reader's tolerance, and bad files that change nothing.

#include "FilesFixture.h"

#include "equipment/EquipmentCatalogue.h"
#include "files/DrillJson.h"
#include "model/PerformerMetadataList.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONWriter.h"
#include "support/SaveFaultTable.h"

#include <algorithm>
#include <regex>

#include <malloc.h>

using namespace filestest;

namespace {

class DrillJsonTest : public FilesFixture { };

} // namespace

TEST_F(DrillJsonTest, ExportAndImportGiveBackTheDrill)
{
    BuildRichDrill();
    ASSERT_TRUE(DrillJson::ExportDrill(Path("drill"), show));
    ASSERT_TRUE(wxFileName::FileExists(Path("drill.json")));
    const std::string text = ReadBytes(Path("drill.json"));
    EXPECT_NE(text.compare(0, 3, "\xEF\xBB\xBF"), 0) << "no byte-order mark";
    EXPECT_NE(text.find("\n\t\""), std::string::npos) << "styled, tab indented";
    const int sets = Sets().GetNumberOfSets();

    DrillSetListSingleton::DestroyInstance();
    PerformerListSingleton::DestroyInstance();
    Gui::DestroyInstance();
    Gui::GetInstance()->InitCanvas();
    ProductionInfo read;
    read.SetProductionPath("/old.Crv");
    wxString message;
    ASSERT_TRUE(DrillJson::ImportDrill(Path("drill.json"), read, message)) << message;
    EXPECT_EQ(read.GetName(), "Night Show");
    EXPECT_EQ(read.GetEnsemble(), "City Band");
    EXPECT_EQ(read.GetNotes(), "line 1\nline 2");
    EXPECT_TRUE(read.GetProductionPath().empty()) << "the show file path is not carried";
    ASSERT_EQ(read.GetSegmentCount(), 1);
    const ProductionSegment& s = *read.GetCurrentSegment();
    EXPECT_EQ(s.GetTitle(), "Ballad");
    EXPECT_EQ(s.GetWriter(), "J. Writer");
    EXPECT_EQ(s.GetStartingSet(), 5);
    EXPECT_EQ(s.GetStartingRehearsalMarkLetter(), 'C');
    EXPECT_TRUE(s.GetFilename().empty());
    EXPECT_EQ(Sets().GetNumberOfSets(), sets);
    EXPECT_EQ(Performers().GetPerformerCount(), 4);
    EXPECT_EQ(Gui::GetInstance()->GetFieldType(), 419);
    ASSERT_EQ(hooks.gridNamesRead.size(), 1u);
    EXPECT_EQ(hooks.gridNamesRead[0], "Front Sideline");
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), 0);
}

// The export makes the performers' records apart as it writes them (on threads for a large drill, more of them
// than it makes ahead): the file must still hold the bytes of writing the whole drill's tree, with and without
// performers.
TEST_F(DrillJsonTest, StreamedExportWritesTheBytesOfTheWholeTree)
{
    const auto withoutDate = [](const std::string& text) {
        return std::regex_replace(text, std::regex("\"saveDate\": \"[^\"]*\""), "\"saveDate\": \"\"");
    };
    Sets().AddNewSet(8, -1, false, true);
    enum { None, Rich, Large };
    for (const int drill : { None, Rich, Large }) {
        if (drill == Rich)
            BuildRichDrill();
        if (drill == Large)
            BuildDrill(60, 50);
        ASSERT_TRUE(DrillJson::ExportDrill(Path("drill.json"), show));
        const std::string whole = wxJSONWriter().WriteUtf8(DrillJson::BuildDrill(show));
        EXPECT_EQ(whole.find("\"positionData\"") != std::string::npos, drill != None);
        // Compared as a whole: a failure names where they part (a diff of megabytes is too big to print).
        const std::string written = withoutDate(ReadBytes(Path("drill.json")));
        const std::string expected = withoutDate(whole);
        const size_t parted = static_cast<size_t>(
            std::mismatch(written.begin(), written.end(), expected.begin(), expected.end()).first - written.begin());
        EXPECT_TRUE(written == expected) << drill << ": from byte " << parted << " of " << written.size() << ": "
                                         << written.substr(parted, 80) << " / " << expected.substr(parted, 80);
    }
}

TEST_F(DrillJsonTest, DiskFailuresKeepTheOldExport)
{
    BuildRichDrill();
    ASSERT_TRUE(DrillJson::ExportDrill(Path("drill.json"), show));
    show.SetName("Renamed");
    crvtest::ExpectFailedSavesKeepOldFile(
        Path("drill.json"), [&] { return DrillJson::ExportDrill(Path("drill.json"), show); },
        [](const wxString& f) {
            ProductionInfo read;
            wxString message;
            return DrillJson::ImportDrill(f, read, message) && read.GetName() == "Night Show";
        });
}

TEST_F(DrillJsonTest, ExtensionsAndEmptyDrill)
{
    EXPECT_EQ(DrillJson::WithJsonExtension("a"), "a.json");
    EXPECT_EQ(DrillJson::WithJsonExtension("a.JSON"), "a.JSON.json");
    EXPECT_EQ(DrillJson::WithJsonExtension("a.json"), "a.json");
    Sets().AddNewSet(8, -1, false, true);
    hooks.writeGridNames = false;
    const wxJSONValue root = DrillJson::BuildDrill(show);
    EXPECT_FALSE(root.HasMember("performers"));
    EXPECT_FALSE(root.HasMember("positionData"));
    ASSERT_TRUE(DrillJson::WriteJsonFile(Path("empty.json"), root));
    BuildDrill(3, 1);
    wxString message;
    ASSERT_TRUE(DrillJson::ImportDrill(Path("empty.json"), show, message));
    EXPECT_EQ(Performers().GetPerformerCount(), 0);
    EXPECT_TRUE(hooks.gridNamesRead.empty()) << "no grid names in the file: the user's stay";
}

TEST_F(DrillJsonTest, TolerantReaderAndRefusedFiles)
{
    BuildRichDrill();
    std::string text = wxJSONWriter().WriteUtf8(DrillJson::BuildDrill(show));
    const std::string before = Snapshot();

    // A comment, a capitalised literal and a missing last bracket are accepted.
    std::string tolerant = "// exported drill\n" + text.substr(0, text.rfind('}'));
    WriteBytes(Path("tolerant.json"), tolerant);
    wxJSONValue root;
    wxString message;
    EXPECT_TRUE(DrillJson::ParseFile(Path("tolerant.json"), root, message));
    EXPECT_EQ(root["productionData"]["productionName"].AsString(), "Ballad");
    WriteBytes(Path("caps.json"), "{ \"flag\": TRUE }");
    EXPECT_TRUE(DrillJson::ParseFile(Path("caps.json"), root, message));

    std::string middle = text;
    const size_t key = middle.find("\"setData\"");
    ASSERT_NE(key, std::string::npos);
    middle.insert(key, "@@ ");
    for (const std::string& bad : { middle, std::string("not json"), std::string("[1, 2]"), std::string("") }) {
        WriteBytes(Path("bad.json"), bad);
        ProductionInfo current = show;
        log.lines.clear();
        EXPECT_FALSE(DrillJson::ImportDrill(Path("bad.json"), current, message)) << bad.substr(0, 20);
        EXPECT_TRUE(message.StartsWith("An Error occurred while trying to load this file\n"));
        EXPECT_EQ(log.Count("ERROR: the JSON document is not well-formed", wxLOG_Error), 1);
        EXPECT_TRUE(SameRecords(Snapshot(), before)) << "the open drill is kept";
        EXPECT_EQ(current.GetSegmentCount(), 2);
    }
    EXPECT_FALSE(DrillJson::ImportDrill(Path("missing.json"), show, message));
}

TEST_F(DrillJsonTest, EnsembleBothWays)
{
    BuildDrill(3, 1);
    P(1)->SetPersonName("Zoë");
    ASSERT_TRUE(DrillJson::SaveEnsemble(Path("band")));
    const auto list = DrillJson::LoadEnsemble(Path("band.json"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetAll().size(), 3u);
    wxJSONValue root;
    wxString message;
    ASSERT_TRUE(DrillJson::ParseFile(Path("band.json"), root, message));
    EXPECT_EQ(root["type"].AsString(), "CorvantaEnsemble");

    // A drill JSON file is an ensemble file too.
    ASSERT_TRUE(DrillJson::ExportDrill(Path("drill.json"), show));
    const auto fromDrill = DrillJson::LoadEnsemble(Path("drill.json"));
    ASSERT_TRUE(fromDrill);
    EXPECT_EQ(fromDrill->GetAll().size(), 3u);

    PerformerListSingleton::DestroyInstance();
    ASSERT_TRUE(DrillJson::SaveEnsemble(Path("nobody.json")));
    const auto empty = DrillJson::LoadEnsemble(Path("nobody.json"));
    ASSERT_TRUE(empty) << "an empty list, not a null one";
    EXPECT_TRUE(empty->GetAll().empty());

    WriteBytes(Path("comment.json"), "// nothing here\n");
    EXPECT_FALSE(DrillJson::LoadEnsemble(Path("comment.json")));
    EXPECT_EQ(log.Count("ERROR: the JSON document is not well-formed", wxLOG_Error), 1);
    EXPECT_FALSE(DrillJson::LoadEnsemble(Path("missing.json")));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].EndsWith("The file '" + Path("missing.json") + "' cannot be found."));
}

// What the export writes the import reads: the bound is the memory free for it, not a fixed size, and a file
// that is refused says why.
TEST_F(DrillJsonTest, TheImportReadsWhatFitsInMemoryAndSaysWhyItRefusesAFile)
{
    // The export writes 857 MB for 5,000 performers x 100 sets: a computer with 4 GB free reads it.
    EXPECT_GE(DrillJson::ReadLimit(4ull << 30), 857'000'000ull);
    EXPECT_EQ(DrillJson::ReadLimit(0), ~0ull) << "no figure from the system: nothing refused up front";

    BuildDrill(3, 2);
    ASSERT_TRUE(DrillJson::ExportDrill(Path("drill.json"), show));
    const unsigned long long size = wxFileName::GetSize(Path("drill.json")).GetValue();
    wxJSONValue root;
    wxString message;
    EXPECT_TRUE(DrillJson::ParseFile(Path("drill.json"), root, message, size));
    EXPECT_FALSE(DrillJson::ParseFile(Path("drill.json"), root, message, size - 1));
    EXPECT_TRUE(message.StartsWith("An Error occurred while trying to load this file\nThe file '" + Path("drill.json")
        + "' holds 0 MB of JSON, more than the free memory of this computer can read now (about 0 MB)."))
        << message;
    EXPECT_FALSE(DrillJson::ImportDrill(Path("missing.json"), show, message));
    EXPECT_EQ(message,
        "An Error occurred while trying to load this file\nThe file '" + Path("missing.json") + "' cannot be found.");
}

namespace {

void ExpectAt(const std::shared_ptr<Performer>& p, int set, int count, float x, float y)
{
    const VECTOR3 q = p->GetPositionAtCount(set, count);
    EXPECT_NEAR(q.x, x, 1e-4f) << "set " << set << " count " << count;
    EXPECT_NEAR(q.y, y, 1e-4f) << "set " << set << " count " << count;
}

} // namespace

// A drill written by another program gives its set dots but no paths: the performers walk straight from dot to
// dot (through a subset's start when the file gives one), and stand on the last set's dot.
TEST_F(DrillJsonTest, ADrillWithoutMovesWalksStraightBetweenItsDots)
{
    WriteBytes(Path("dots.json"), R"({
        "setData": [ { "counts": 8 }, { "subsets": [ { "counts": 4 }, { "counts": 4 } ] }, { "counts": 8 } ],
        "performers": [ { "type": "musician", "id": "1" }, { "type": "musician", "id": "2" } ],
        "positionData": [
            { "id": "1", "sets": [ { "setId": 0, "dot": [40, 20] },
                                   { "setId": 1, "dot": [80, 20], "subsets": [ { "subset": 1, "position": [80, 60] } ] },
                                   { "setId": 2, "dot": [120, 20] } ] },
            { "id": "2", "sets": [ { "setId": 0, "dot": [-30, 0] } ] } ] })");
    wxString message;
    ASSERT_TRUE(DrillJson::ImportDrill(Path("dots.json"), show, message)) << message;
    ASSERT_EQ(Sets().GetNumberOfSets(), 3);
    ExpectAt(P(1), 1, 0, 4, 2);
    ExpectAt(P(1), 1, 4, 6, 2);
    ExpectAt(P(1), 2, 0, 8, 2);
    ExpectAt(P(1), 2, 2, 8, 4);
    ExpectAt(P(1), 2, 4, 8, 6);
    ExpectAt(P(1), 2, 6, 10, 4);
    ExpectAt(P(1), 3, 0, 12, 2);
    ExpectAt(P(1), 3, 4, 12, 2);
    ExpectAt(P(2), 1, 4, -3, 0);
    ExpectAt(P(2), 3, 4, -3, 0);
    EXPECT_NEAR(P(1)->GetStepSize(1, 0), 0.5f, 1e-4f) << "4 units in 8 counts";

    // Exported again, the paths start on the dots.
    const wxJSONValue root = DrillJson::BuildDrill(show);
    const wxJSONValue& sets = root["positionData"][0]["sets"];
    EXPECT_EQ(sets[0]["moves"][0]["positionBegin"][0].AsDouble(), 40.0);
    EXPECT_EQ(sets[0]["moves"][0]["positionBegin"][1].AsDouble(), 20.0);
    EXPECT_EQ(sets[0]["moves"][0]["positionEnd"][0].AsDouble(), 80.0);
    EXPECT_EQ(sets[2]["moves"][0]["positionBegin"][0].AsDouble(), 120.0);
}

// What cannot be used is refused with a message that says what is wrong; the open drill and canvas stay.
TEST_F(DrillJsonTest, MembersOfTheWrongTypeAreRefusedAndTheOpenDrillKept)
{
    BuildRichDrill();
    const wxJSONValue good = DrillJson::BuildDrill(show);
    const std::string before = Snapshot();
    const float halfWidth = Gui::GetInstance()->GetHalfWidth();
    const struct {
        const char* member;
        const char* json;
        const char* says;
    } cases[] = {
        { "performers", R"("nope")", "\"performers\" is not a list" },
        { "performers", R"([1, 2])", "\"performers\" is not a list" },
        { "positionData", R"({})", "\"positionData\" is not a list" },
        { "setData", "5", "\"setData\" is not a list of sets" },
        { "setData", "[]", "\"setData\" is not a list of sets" },
        { "setData", R"([ { "counts": 8 }, "x" ])", "set 2 of \"setData\": it is not an object" },
        { "setData", R"([ { "counts": 1e12 } ])", "set 1 of \"setData\": its counts are not a number" },
        { "setData", R"([ { "counts": 2.5 } ])", "its counts are not a number" },
        { "setData", R"([ { "subsets": [ { "counts": 30000 }, { "counts": 30000 } ] } ])", "add up to more" },
        { "canvas", R"({ "size": [-1, 1e308], "type": "collegeFootball" })", "\"canvas\": the canvas size is out" },
        { "canvas", R"({ "size": "wide" })", "not a pair of numbers" },
        { "canvas", R"({ "grid": { "widthDivision": { "majorDistance": 0 } } })", "major distance is out" },
        { "canvas", R"({ "grid": { "depthDivision": { "minorDivisions": 1e308 } } })", "division count is out" },
        { "canvas", R"("field")", "the canvas is not an object" },
        { "productionData", "[]", "\"productionData\" is not an object" },
        { "gridNames", "7", "\"gridNames\" is not an object" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        wxJSONValue member;
        ASSERT_EQ(wxJSONReader().ParseUtf8(c.json, &member), 0);
        wxJSONValue root = good;
        root[c.member] = member;
        ASSERT_TRUE(DrillJson::WriteJsonFile(Path("wrong.json"), root));
        ProductionInfo current = show;
        wxString message;
        EXPECT_FALSE(DrillJson::ImportDrill(Path("wrong.json"), current, message));
        EXPECT_TRUE(message.StartsWith("An Error occurred while trying to load this file\nThe drill cannot be used: "))
            << message;
        EXPECT_TRUE(message.Contains(c.says)) << message;
        EXPECT_TRUE(SameRecords(Snapshot(), before));
        EXPECT_EQ(current.GetSegmentCount(), 2);
        EXPECT_EQ(Gui::GetInstance()->GetFieldType(), 419);
        EXPECT_EQ(Gui::GetInstance()->GetHalfWidth(), halfWidth);
    }
    // Absent members are no fault: the drill imports with what it has.
    wxJSONValue sparse(wxJSONTYPE_OBJECT);
    sparse["setData"] = good["setData"];
    ASSERT_TRUE(DrillJson::WriteJsonFile(Path("sparse.json"), sparse));
    wxString message;
    EXPECT_TRUE(DrillJson::ImportDrill(Path("sparse.json"), show, message)) << message;
}

// Numbers at the ends of the integer range neither overflow nor reach the model: move counts stay within their
// set, and a subset or set number past what the drill can hold is not taken.
TEST_F(DrillJsonTest, NumbersAtTheEndsOfTheRangeStayInsideTheDrill)
{
    WriteBytes(Path("huge.json"), R"({
        "setData": [ { "counts": 8 }, { "counts": 8 } ],
        "performers": [ { "type": "musician", "id": "1" } ],
        "positionData": [ { "id": "1", "sets": [
            { "setId": 0, "dot": [0, 0], "moves": [
                { "count": 0, "positionBegin": [0, 0], "positionEnd": [10, 0] },
                { "count": 2147483647, "subset": 2147483647, "positionBegin": [10, 0], "positionEnd": [20, 0] },
                { "count": 3, "subset": -5, "positionBegin": [20, 0], "positionEnd": [40, 0] } ] },
            { "setId": 2147483647, "dot": [50, 50] },
            { "setId": 1, "dot": [40, 0] } ] } ] })");
    wxString message;
    ASSERT_TRUE(DrillJson::ImportDrill(Path("huge.json"), show, message)) << message;
    auto* motion = dynamic_cast<MotionControl*>(P(1)->GetSetData(1)->GetMotionControl());
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->GetTotalCounts(), 8) << "the moves' counts add up to the set's";
    for (const auto& path : motion->GetPathList()) {
        EXPECT_GE(path->GetCounts(), 0);
        EXPECT_EQ(path->GetSubset(), 0) << "no subset past the set";
    }
    ExpectAt(P(1), 2, 0, 4, 0);
    EXPECT_EQ(log.Count("set id 2147483647 is out of order", wxLOG_Warning), 1);
}

// An instrument the equipment catalogue does not know is reported to the user; the ones it knows as written
// ("Trumpets", "alto sax") are not.
TEST_F(DrillJsonTest, UnknownInstrumentsAreReported)
{
    EquipmentCatalogue::GetInstance().CreateEquipmentTextures();
    ASSERT_FALSE(EquipmentCatalogue::GetInstance().IsEmpty()) << "the build generates data/Equipment.cfg";
    WriteBytes(Path("band.json"), R"({ "type": "CorvantaEnsemble", "performers": [
        { "type": "musician", "id": "1", "instrument": "Trumpets" },
        { "type": "musician", "id": "2", "instrument": "alto sax" },
        { "type": "musician", "id": "3", "instrument": "Kazoo" },
        { "type": "musician", "id": "4", "instrument": "Kazoo" },
        { "type": "musician", "id": "5", "instrument": "" } ] })");
    ASSERT_TRUE(DrillJson::LoadEnsemble(Path("band.json")));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0],
        "Message: These instruments are not in the equipment catalogue, so no performer carries them in 3D:\nKazoo");

    // The drill import tells the same; a roster the catalogue knows gives no message.
    WriteBytes(Path("drill.json"), R"({ "setData": [ { "counts": 8 } ], "performers": [
        { "type": "musician", "id": "1", "instrument": "Tubas" }, { "type": "guard", "id": "2", "instrument": "Glitter" } ] })");
    wxString message;
    ASSERT_TRUE(DrillJson::ImportDrill(Path("drill.json"), show, message)) << message;
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].EndsWith(":\nGlitter")) << dialogs.shown[1];
    WriteBytes(Path("known.json"), R"({ "type": "CorvantaEnsemble", "performers": [
        { "type": "musician", "id": "1", "instrument": "Snare" }, { "type": "guard", "id": "2", "instrument": "flags" } ] })");
    ASSERT_TRUE(DrillJson::LoadEnsemble(Path("known.json")));
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

// The import frees its tree as part of its own work: the allocator is left with no freed small blocks still to
// merge, which the next large allocation (the user's next save) would otherwise pay for.
TEST_F(DrillJsonTest, TheImportLeavesNoFreedTreeForTheNextSaveToMerge)
{
    while (Sets().GetNumberOfSets() < 20)
        Sets().AddNewSet(8, -1, false, true);
    for (int i = 0; i < 300; ++i) {
        auto p = Performers().AddPerformer(0.5f * static_cast<float>(i % 40), static_cast<float>(i / 40));
        for (int set = 2; set <= 20; ++set)
            p->SetPosition(
                VECTOR3(0.5f * static_cast<float>(i % 40) + 0.1f * set, static_cast<float>(i / 40), 0), set, 0);
    }
    ASSERT_TRUE(DrillJson::ExportDrill(Path("large"), show));
    ProductionInfo read;
    wxString message;
    ASSERT_TRUE(DrillJson::ImportDrill(Path("large.json"), read, message)) << message;
    EXPECT_EQ(Performers().GetPerformerCount(), 300);
    EXPECT_LT(mallinfo2().fsmblks, size_t { 256 * 1024 }) << "bytes in freed small blocks not yet merged";
}
