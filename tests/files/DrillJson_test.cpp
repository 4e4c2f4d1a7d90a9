// The drill JSON and ensemble JSON files: both ways, the reader's tolerance, and bad files that change nothing.

#include "FilesFixture.h"

#include "files/DrillJson.h"
#include "model/PerformerMetadataList.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONWriter.h"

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
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].Contains("Cannot open file" + Path("missing.json")));
}
