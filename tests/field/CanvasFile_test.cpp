// The canvas file: the current version both ways, older versions read from small fixtures, and hostile files.

#include "field/BullPen.h"
#include "field/FieldTestSupport.h"
#include "foundation/Codes.h"
#include "foundation/MiscPaths.h"
#include "support/SaveFaultTable.h"
#include "support/TestEnvironment.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>
#include <wx/filename.h>

using fieldtest::CanvasTest;

namespace {

std::string ReadText(const wxString& path)
{
    std::ifstream in(path.fn_str());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const wxString& path, const std::string& text)
{
    std::ofstream out(path.fn_str());
    out << text;
}

wxString TempPath(const char* name)
{
    return wxString(crvtest::TempHome()) + "/" + name;
}

wxString Fixture(const char* name)
{
    return wxString(crvtest::SourceDir()) + "/tests/fixtures/field/" + name;
}

class CanvasFileTest : public CanvasTest {
protected:
    // A custom canvas that differs from the set-up values in every archived field.
    void MakeCustomCanvas()
    {
        gui->SetFieldType(FIELD_CUSTOM, false);
        gui->SetFieldSize(84.0f, 50.0f);
        gui->SetGridDistanceBetweenMajorLines(5.0f, GRID_AXIS_WIDTH);
        gui->SetGridDistanceBetweenMajorLines(10.0f, GRID_AXIS_DEPTH);
        gui->SerGridDivisionsBetweenMajorLines(2, GRID_AXIS_WIDTH);
        gui->SerGridDivisionsBetweenMajorLines(5, GRID_AXIS_DEPTH);
        gui->SetGridAlignWidthOffset(-12.0f, false);
        gui->SetGridAlignDepthType(ALIGN_DEPTH_CENTRE, true);
        gui->SetSnapMode(crv::code::SNAP_HALF_STEP);
        gui->SetGridType(601);
        gui->SetColour(COLOUR_GROUND, wxColour(10, 20, 30));
        gui->SetColour(COLOUR_MINOR_GRID, wxColour(200, 100, 50));
        gui->SetColour(COLOUR_PAGE_YARD_NUMBERS, wxColour(1, 2, 3));
        gui->SetColour(COLOUR_PAGE_LINES, wxColour(4, 5, 6));
        gui->SetPageOutlineWidth(7);
        CanvasGridNumberingSide& depth = gui->GetNumbering().GetDepthSide();
        depth.SetStartingValue(5);
        depth.SetIncrement(3);
        depth.SetAscending(false);
        gui->GetNumbering().GetWidthSide().SetCentred(false);
    }

    // Everything the canvas file holds, as text, to compare two canvases.
    static std::string Snapshot(Gui* g)
    {
        std::ostringstream s;
        s << g->GetFieldType() << ' ' << g->GetHalfWidth() << ' ' << g->GetHalfDepth() << ' ' << g->GetHashOffset()
          << ' ' << g->GetSnapSize() << ' ' << g->GetGridType() << ' ' << g->GetPageOutlineWidth();
        for (int a = 0; a < 2; ++a)
            s << ' ' << g->GetMajorDistance(a) << ' ' << g->GetMinorDivisions(a) << ' ' << g->GetGridOrigin(a);
        s << ' ' << g->GetGridAlignWidthType() << ' ' << g->GetGridAlignDepthType();
        for (int id : { 401, 402, 403, 404, 409, 411, 412, 413, 425 })
            s << ' ' << g->GetColour(id).GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
        for (int slot = 0; slot < 5; ++slot)
            for (int i = 0; i < 4; ++i)
                s << ' ' << g->GetPaperColours()[slot][i];
        const CanvasGridNumbering& n = g->GetNumbering();
        for (const CanvasGridNumberingSide* side : { &n.GetDepthSide(), &n.GetWidthSide() })
            s << ' ' << side->GetType() << side->IsCentred() << side->GetStartingValue() << side->GetIncrement()
              << side->IsAscending();
        return s.str();
    }
};

TEST_F(CanvasFileTest, CurrentVersionRoundTrip)
{
    MakeCustomCanvas();
    const std::string before = Snapshot(gui);
    const wxString path = TempPath("round.cnv");
    ASSERT_TRUE(gui->SaveCanvas(path.ToStdString()));
    EXPECT_EQ(gui->GetCanvasName(), path);
    EXPECT_FALSE(wxFileName::FileExists(path + ".tmp"));

    Gui::DestroyInstance();
    gui = Gui::GetInstance();
    gui->InitCanvas();
    ASSERT_TRUE(gui->LoadField(path, nullptr));
    EXPECT_EQ(Snapshot(gui), before);
    EXPECT_EQ(gui->GetCanvasName(), path);
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(CanvasFileTest, PresetInFileTakesPresetSize)
{
    gui->SetFieldType(FIELD_COLLEGE, true);
    const wxString path = TempPath("preset.cnv");
    ASSERT_TRUE(gui->SaveCanvas(path.ToStdString()));
    std::string text = ReadText(path);
    // The stored half-extents 18 and 8 become 20 and 10: the preset overrides them on reading.
    const std::string stored = "2 1.800000000e+01 8.000000000e+00";
    const auto at = text.find(stored);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, stored.size(), "2 2.000000000e+01 1.000000000e+01");
    WriteText(path, text);
    ASSERT_TRUE(gui->LoadField(path, nullptr));
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 360.0f);
    EXPECT_FLOAT_EQ(gui->GetCanvasDepthInFeet(), 160.0f);
    EXPECT_FLOAT_EQ(gui->GetHashOffset(), 2.0f);
}

TEST_F(CanvasFileTest, MissingFileIsFoundInCanvasesFolder)
{
    const wxString folder = crv::misc::GetCanvasesDir(true);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    MakeCustomCanvas();
    ASSERT_TRUE(gui->SaveCanvas((folder + "moved.cnv").ToStdString()));
    gui->SetFieldType(FIELD_COLLEGE, true);
    EXPECT_TRUE(gui->LoadField("/no/such/folder/moved.cnv", nullptr));
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_EQ(gui->GetCanvasName(), folder + "moved.cnv");

    EXPECT_FALSE(gui->LoadField("/no/such/folder/other.cnv", nullptr));
    EXPECT_EQ(gui->GetCanvasName(), "NONE");
    EXPECT_EQ(hooks.findMissingCalls, 1);
    EXPECT_TRUE(hooks.errors.empty()); // a file that is not found is not an error
}

// The drill file carries the same archived canvas among its own records; a refused canvas reaches its reader as
// an archive error and changes nothing.
TEST_F(CanvasFileTest, EmbeddedInDrillArchive)
{
    MakeCustomCanvas();
    const std::string before = Snapshot(gui);
    std::stringstream drill;
    {
        boost::archive::text_oarchive oa(drill);
        const int setBefore = 3;
        const Gui& canvas = *gui;
        const int setAfter = 7;
        oa << setBefore << canvas << setAfter;
    }
    gui->SetFieldType(FIELD_COLLEGE, true);
    {
        boost::archive::text_iarchive ia(drill);
        int setBefore = 0, setAfter = 0;
        ia >> setBefore >> *gui >> setAfter;
        EXPECT_EQ(setBefore, 3);
        EXPECT_EQ(setAfter, 7);
    }
    EXPECT_EQ(Snapshot(gui), before);

    std::string text = drill.str();
    const auto at = text.find("2 2 5");
    ASSERT_NE(at, std::string::npos) << text; // the minor divisions of the custom canvas
    text.replace(at, 5, "2 0 5");
    std::stringstream damaged(text);
    boost::archive::text_iarchive ia(damaged);
    int setBefore = 0;
    ia >> setBefore;
    EXPECT_THROW(ia >> *gui, boost::archive::archive_exception);
    EXPECT_EQ(Snapshot(gui), before);
}

TEST(CanvasSavePath, ExtensionIsAddedOnlyWhenMissing)
{
    EXPECT_EQ(Gui::CanvasSavePath("/a/field"), "/a/field.cnv");
    EXPECT_EQ(Gui::CanvasSavePath("/a/field.cnv"), "/a/field.cnv");
    EXPECT_EQ(Gui::CanvasSavePath("/a/field.CNV"), "/a/field.CNV");
    EXPECT_EQ(Gui::CanvasSavePath("/a/field.txt"), "/a/field.txt.cnv");
}

TEST_F(CanvasFileTest, SaveToUnwritablePlaceFailsAndKeepsName)
{
    EXPECT_FALSE(gui->SaveCanvas("/no/such/folder/x.cnv"));
    EXPECT_EQ(gui->GetCanvasName(), "NONE");
}

TEST_F(CanvasFileTest, FailedSaveKeepsTheOldFile)
{
    const wxString folder = TempPath("canvas_faults");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/keep.cnv";
    ASSERT_TRUE(gui->SaveCanvas(path.ToStdString()));
    MakeCustomCanvas();
    crvtest::ExpectFailedSavesKeepOldFile(
        path, [&] { return gui->SaveCanvas(path.ToStdString()); },
        [this](const wxString& file) {
            Gui::DestroyInstance();
            gui = Gui::GetInstance();
            gui->InitCanvas();
            return gui->LoadField(file, nullptr);
        });
}

// Older files, written by hand in the older layouts.
TEST_F(CanvasFileTest, Version2ReadsOldColourOrderAndLeavesPaperColours)
{
    const CanvasColourSet paper = gui->GetPaperColours();
    ASSERT_TRUE(gui->LoadField(Fixture("version2.cnv"), nullptr)) << hooks.errors.size();
    EXPECT_EQ(gui->GetColour(COLOUR_LINES), wxColour(255, 0, 0));
    EXPECT_EQ(gui->GetColour(COLOUR_MAJOR_GRID), wxColour(0, 255, 0));
    EXPECT_EQ(gui->GetColour(COLOUR_HASHES), wxColour(0, 0, 255));
    EXPECT_EQ(gui->GetColour(COLOUR_MINOR_GRID), wxColour(255, 255, 0));
    EXPECT_EQ(gui->GetColour(COLOUR_GROUND), wxColour(0, 255, 255));
    EXPECT_TRUE(gui->GetPaperColours() == paper);
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_FLOAT_EQ(gui->GetCanvasWidthInFeet(), 100.0f);
    EXPECT_EQ(gui->GetGridAlignWidthType(), ALIGN_WIDTH_CENTRE);
    EXPECT_EQ(gui->GetGridAlignDepthType(), ALIGN_DEPTH_FRONT_SIDELINE);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(1), -2.5f);
}

TEST_F(CanvasFileTest, Version9KeepsWidthBoolAndReadsDepthAndNumbering)
{
    ASSERT_TRUE(gui->LoadField(Fixture("version9.cnv"), nullptr)) << hooks.errors.size();
    EXPECT_EQ(gui->GetFieldType(), FIELD_CUSTOM);
    EXPECT_EQ(gui->GetGridAlignWidthType(), ALIGN_WIDTH_LEFT);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(0), -5.0f);
    EXPECT_EQ(gui->GetGridAlignDepthType(), ALIGN_DEPTH_CUSTOM);
    EXPECT_FLOAT_EQ(gui->GetGridOrigin(1), 1.5f);
    EXPECT_EQ(gui->GetNumbering().GetDepthSide().GetStartingValue(), 7);
    EXPECT_EQ(gui->GetNumbering().GetWidthSide().GetType(), CanvasGridNumberingSide::LETTERS);
    EXPECT_EQ(gui->GetPageOutlineWidth(), 9);
    EXPECT_EQ(gui->GetColour(COLOUR_PAGE_YARD_NUMBERS), wxColour(1, 2, 3));
}

struct HostileCase {
    const char* name;
    // Replaces the first occurrence of `from` in a valid version-10 file by `to`; a negative cut truncates.
    const char* from;
    const char* to;
    int cut;
};

class HostileCanvasTest : public CanvasFileTest, public ::testing::WithParamInterface<HostileCase> { };

TEST_P(HostileCanvasTest, GivesErrorAndKeepsCurrentCanvas)
{
    const HostileCase& c = GetParam();
    gui->SetFieldType(FIELD_COLLEGE, true);
    const wxString good = TempPath("good.cnv");
    ASSERT_TRUE(gui->SaveCanvas(good.ToStdString()));
    std::string text = ReadText(good);
    if (c.cut > 0) {
        text.resize(static_cast<std::size_t>(c.cut));
    } else {
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from << " in " << text;
        text.replace(at, std::string(c.from).size(), c.to);
    }
    const wxString bad = TempPath("bad.cnv");
    WriteText(bad, text);

    MakeCustomCanvas();
    gui->SetCanvasName("/work/current.cnv");
    const std::string before = Snapshot(gui);
    EXPECT_FALSE(gui->LoadField(bad, nullptr));
    EXPECT_EQ(Snapshot(gui), before);
    EXPECT_EQ(gui->GetCanvasName(), "/work/current.cnv");
    ASSERT_EQ(hooks.errors.size(), 1u);
    EXPECT_TRUE(
        hooks.errors[0].StartsWith("Could not load the canvas file. It is not the right type or it is corrupt. "))
        << hooks.errors[0];
    EXPECT_EQ(hooks.titles[0], "Corvanta Error");
}

INSTANTIATE_TEST_SUITE_P(Files, HostileCanvasTest,
    ::testing::Values(HostileCase { "truncated", "", "", 60 },
        HostileCase { "newer_version", "archive 18 0 10 ", "archive 18 0 11 ", 0 },
        HostileCase { "zero_divisions", "2 4 4", "2 0 4", 0 },
        HostileCase {
            "zero_major_distance", "2 7.500000000e+00 7.500000000e+00", "2 0.000000000e+00 7.500000000e+00", 0 },
        HostileCase { "huge_size", "2 1.800000000e+01", "2 1.000000000e+30", 0 },
        HostileCase { "not_a_number", "2 1.800000000e+01", "2 nan", 0 },
        HostileCase { "not_an_archive", "serialization::archive", "something::else", 0 }),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

} // namespace

// Files that made the reader allocate gigabytes or corrupt memory in this process: they are checked before any
// archive object is built or read in the isolated child, refused with the message, and the canvas stays.
TEST_F(CanvasFileTest, CraftedFilesAreRefusedOutsideThisProcess)
{
    std::vector<std::string> files = { "huge-signature.cnv", "huge-string.cnv", "crash-boost.cnv" };
    for (const char* found : { "crash-bullpen", "slow-bullpen" })
        if (wxFileName::FileExists(Fixture(found) + ".cnv"))
            files.push_back(std::string(found) + ".cnv");
    for (const std::string& name : files) {
        hooks.errors.clear();
        MakeCustomCanvas();
        gui->SetCanvasName("/work/current.cnv");
        const std::string before = Snapshot(gui);
        bool unreadable = false;
        EXPECT_FALSE(gui->LoadField(Fixture(name.c_str()), nullptr, &unreadable)) << name;
        EXPECT_TRUE(unreadable) << name;
        EXPECT_EQ(Snapshot(gui), before) << name;
        EXPECT_EQ(gui->GetCanvasName(), "/work/current.cnv") << name;
        ASSERT_EQ(hooks.errors.size(), 1u) << name;
        EXPECT_TRUE(hooks.errors[0].StartsWith("Could not load the canvas file.")) << hooks.errors[0];
    }
}
