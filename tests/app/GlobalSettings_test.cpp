#include "app/GlobalSettings.h"
#include "foundation/MiscPaths.h"
#include "model/FieldPort.h"
#include "model/ViewsPort.h"
#include "platform/json/wxJSONValue.h"
#include "support/DiskFaults.h"
#include "support/LogRecorder.h"
#include "support/PortOverrides.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalSettings::Destroy();
        path = GlobalSettings::GetSettingsFilePath();
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        RemoveFiles();
        log.Clear();
    }
    void TearDown() override
    {
        GlobalSettings::Destroy();
        RemoveFiles();
    }
    void RemoveFiles()
    {
        for (const wxString& p : { path, path + ".bad", path + ".tmp" })
            if (wxFileName::FileExists(p))
                wxRemoveFile(p);
    }
    void WriteFile(const std::string& text) { std::ofstream(path.fn_str(), std::ios::binary) << text; }
    std::string ReadFile() const
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    wxString path;
    crvtest::LogRecorder log;
};

} // namespace

TEST_F(SettingsTest, DefaultsWithoutAFile)
{
    GlobalSettings* s = GlobalSettings::GetInstance();
    EXPECT_TRUE(log.At(wxLOG_Error).empty());
    EXPECT_TRUE(s->GetAutoScroll());
    EXPECT_EQ(s->GetSceneryType(), 2);
    EXPECT_EQ(s->GetDotSheetFormat(), 1);
    EXPECT_EQ(s->GetDisplaySettings(0).GetPerformerStyle(), 42);
    EXPECT_EQ(s->GetDisplaySettings(1).GetPerformerStyle(), 40);
    EXPECT_EQ(s->GetDisplaySettings(2).GetPerformerStyle(), 42) << "index 2 gives the 2D record";
    EXPECT_EQ(s->GetCameraView(0), CameraView(VECTOR3(0, -0.1f, 21), VECTOR3(0, 0, 0)));
    EXPECT_EQ(s->GetCameraView(5), CameraView());
    EXPECT_EQ(s->GetCameraView(-1), CameraView());
    EXPECT_FALSE(s->SetCameraView(CameraView(VECTOR3(1, 2, 3), VECTOR3()), 5));
    EXPECT_EQ(s->GetLabelColour(), VECTOR4(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(s->GetPerformerPrintColour(), wxColour(0, 0, 0));
    EXPECT_EQ(s->sidelineFront, "Front Sideline");
    EXPECT_EQ(s->shortStageLeft, "St.L");
    EXPECT_EQ(s->GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_TRUE(s->IsNewVersion("2.0.04"));
    s->SetSceneryType(3);
    EXPECT_EQ(s->GetSceneryType(), 2);
}

TEST_F(SettingsTest, EveryMemberSurvivesSaveAndLoad)
{
    GlobalSettings* s = GlobalSettings::GetInstance();
    s->SetCameraView(CameraView(VECTOR3(1, 2, 3), VECTOR3(4, 5, 6)), 4);
    s->SetAutoScroll(false);
    s->SetAnimation(false);
    s->SetFlagTextures(false);
    s->SetPerformerTextures(false);
    s->SetPropTextures(false);
    s->SetColourAllPerformers(true);
    s->SetPerformerPrintColour(wxColour(12, 34, 56));
    s->SetSkipHaltSubsets(true);
    s->SetDotSheetAllBlack(true);
    s->SetDotSheetFormat(3);
    s->SetDotSheetSelectedOnly(1);
    s->SetDotSheetRealNames(false);
    s->SetDotSheetStepSize(false);
    s->SetColloquialStepSize(true);
    s->SetExpressiveStepSize(true);
    s->SetDotSheetRehearsalMark(false);
    s->SetUseShortGridNames(true);
    s->SetDrillBookNext(true);
    s->SetSceneryType(1);
    s->SetLastRunVersion("2.0.04");
    s->SetAdjustLabelsOnForms(false);
    s->SetLabelColour(VECTOR4(0.5f, 0.25f, 0.125f, 1));
    s->GetDisplaySettings(1).SetShowAllPaths(true);
    s->GetDisplaySettings(0).SetShowGrid(false);
    wxPrintData portrait;
    portrait.SetOrientation(wxPORTRAIT);
    portrait.SetPaperId(wxPAPER_A4);
    portrait.SetPaperSize(wxSize(210, 297));
    s->SetPrintData(portrait, false);
    s->stageLeft = wxString::FromUTF8("Côté jardin");
    s->shortStageBack = wxString::FromUTF8("舞台后");
    AdministrationSettings* admin = s->GetAdministrationSettings();
    admin->SetClosedProperly(false);
    admin->SetSendLogs(true);
    admin->SetOperative(true);
    admin->AdvanceLogIndex();
    admin->SetLastOpenedDrill("/tmp/one.drl");
    s->Save();
    EXPECT_TRUE(log.At(wxLOG_Error).empty());

    GlobalSettings::Destroy();
    GlobalSettings* r = GlobalSettings::GetInstance();
    EXPECT_TRUE(log.At(wxLOG_Error).empty());
    EXPECT_EQ(r->GetCameraView(4), CameraView(VECTOR3(1, 2, 3), VECTOR3(4, 5, 6)));
    EXPECT_FALSE(r->GetAutoScroll());
    EXPECT_FALSE(r->GetAnimation());
    EXPECT_FALSE(r->GetFlagTextures());
    EXPECT_FALSE(r->GetPerformerTextures());
    EXPECT_FALSE(r->GetPropTextures());
    EXPECT_TRUE(r->GetColourAllPerformers());
    EXPECT_EQ(r->GetPerformerPrintColour(), wxColour(12, 34, 56));
    EXPECT_TRUE(r->GetSkipHaltSubsets());
    EXPECT_TRUE(r->GetDotSheetAllBlack());
    EXPECT_EQ(r->GetDotSheetFormat(), 3);
    EXPECT_EQ(r->GetDotSheetSelectedOnly(), 1);
    EXPECT_FALSE(r->GetDotSheetRealNames());
    EXPECT_FALSE(r->GetDotSheetStepSize());
    EXPECT_TRUE(r->GetColloquialStepSize());
    EXPECT_TRUE(r->GetExpressiveStepSize());
    EXPECT_FALSE(r->GetDotSheetRehearsalMark());
    EXPECT_TRUE(r->GetUseShortGridNames());
    EXPECT_TRUE(r->GetDrillBookNext());
    EXPECT_EQ(r->GetSceneryType(), 1);
    EXPECT_FALSE(r->IsNewVersion("2.0.04"));
    EXPECT_FALSE(r->GetAdjustLabelsOnForms());
    EXPECT_EQ(r->GetLabelColour(), VECTOR4(0.5f, 0.25f, 0.125f, 1));
    EXPECT_TRUE(r->GetDisplaySettings(1).GetShowAllPaths());
    EXPECT_FALSE(r->GetDisplaySettings(0).GetShowGrid());
    EXPECT_EQ(r->GetPrintData().GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(r->GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(r->GetPrintData().GetPaperSize(), wxSize(210, 297));
    EXPECT_EQ(r->stageLeft, wxString::FromUTF8("Côté jardin"));
    EXPECT_EQ(r->shortStageBack, wxString::FromUTF8("舞台后"));
    EXPECT_EQ(r->sidelineFront, "Front Sideline");
    EXPECT_FALSE(r->GetAdministrationSettings()->GetClosedProperly());
    EXPECT_TRUE(r->GetAdministrationSettings()->GetSendLogs());
    EXPECT_TRUE(r->GetAdministrationSettings()->IsOperative());
    EXPECT_EQ(r->GetAdministrationSettings()->GetLogIndex(), 2);
    EXPECT_EQ(r->GetAdministrationSettings()->GetRecentDrill(0), "/tmp/one.drl");
    EXPECT_FALSE(wxFileName::FileExists(path + ".tmp"));
}

namespace {

const std::string kHeader = "22 serialization::archive 18 ";
// Five default camera views with the class information of CameraView and VECTOR3 before the first.
const std::string kCameras
    = "5 0 0 0 0 0 -0.1 21 0 0 0 0 -0.1 21 0 0 0 0 -0.1 21 0 0 0 0 -0.1 21 0 0 0 0 -0.1 21 0 0 0 ";
// Three display records of version 0: style, texture type, grid, groups, labels, forms, paths from, paths to.
const std::string kDisplaysV0 = "3 0 0 42 40 0 1 1 1 1 1 40 40 1 1 1 1 1 1 42 40 1 1 1 1 1 1 ";

} // namespace

TEST_F(SettingsTest, VersionOneCarriesARetiredBool)
{
    // animation 0, retired bool 1, performer textures 1, flag textures 0, prop textures 1.
    WriteFile(kHeader + "0 1 " + kCameras + "0 1 1 0 1 " + kDisplaysV0);
    GlobalSettings* s = GlobalSettings::GetInstance();
    EXPECT_TRUE(log.At(wxLOG_Error).empty()) << log.At(wxLOG_Error).front();
    EXPECT_FALSE(s->GetAnimation());
    EXPECT_TRUE(s->GetPerformerTextures());
    EXPECT_FALSE(s->GetFlagTextures());
    EXPECT_TRUE(s->GetPropTextures());
    EXPECT_FALSE(s->GetDisplaySettings(0).GetShowGrid());
    EXPECT_EQ(s->GetDisplaySettings(1).GetPerformerStyle(), 40);
    EXPECT_TRUE(s->GetDisplaySettings(0).GetCanvasTextures()) << "not in a version 0 display record";
}

TEST_F(SettingsTest, VersionSevenRepeatsTheBackSidelineShortForm)
{
    std::string names;
    for (int i = 1; i <= 20; ++i)
        names += (i < 10 ? "2 N" : "3 N") + std::to_string(i) + " ";
    // ... colour all, colour, scenery, last run version, admin record v0 (send logs, ask), 20 names, short names.
    WriteFile(kHeader + "0 7 " + kCameras + "1 1 1 1 " + kDisplaysV0 + "1 5 white 1 6 1.9.99 0 0 1 0 " + names + "1");
    GlobalSettings* s = GlobalSettings::GetInstance();
    EXPECT_TRUE(log.At(wxLOG_Error).empty()) << log.At(wxLOG_Error).front();
    EXPECT_TRUE(s->GetColourAllPerformers());
    EXPECT_EQ(s->GetSceneryType(), 1);
    EXPECT_EQ(s->GetLastRunVersion(), "1.9.99");
    EXPECT_TRUE(s->GetAdministrationSettings()->GetSendLogs());
    EXPECT_FALSE(s->GetAdministrationSettings()->GetAskToSendLog());
    EXPECT_EQ(s->sidelineFront, "N1");
    EXPECT_EQ(s->frontHash, "N10");
    EXPECT_EQ(s->shortSidelineBack, "N14") << "the fourteenth name lands on the back sideline";
    EXPECT_EQ(s->shortStageLeft, "St.L");
    EXPECT_EQ(s->shortFrontHash, "N20");
    EXPECT_EQ(s->stageFront, "Stage Front");
    EXPECT_TRUE(s->GetUseShortGridNames());
}

TEST_F(SettingsTest, UnreadableFilesKeepWhatWasReadAndTheFileItself)
{
    struct Case {
        const char* what;
        std::string text;
        bool animationFromFile;
    } cases[] = {
        { "garbage", "this is not an archive", false },
        { "newer version", kHeader + "0 19 " + kCameras + "0 1 1 1 ", false },
        { "cut off", kHeader + "0 18 " + kCameras + "0 1 1 1 3 0 4 42", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        GlobalSettings::Destroy();
        WriteFile(c.text);
        GlobalSettings* s = GlobalSettings::GetInstance();
        ASSERT_EQ(log.At(wxLOG_Error).size(), 1u);
        EXPECT_TRUE(log.At(wxLOG_Error)[0].StartsWith("Cannot load GlobalSettings Config file"))
            << log.At(wxLOG_Error)[0];
        EXPECT_EQ(s->GetAnimation(), !c.animationFromFile) << "values before the damage are kept";
        EXPECT_TRUE(s->GetFlagTextures());
        std::ifstream bad((path + ".bad").fn_str(), std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(bad)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, c.text) << "the unreadable file is kept beside the new one";
        s->Save();
        EXPECT_NE(ReadFile(), c.text);
    }
}

TEST_F(SettingsTest, FailedSaveLeavesTheOldFile)
{
    GlobalSettings* s = GlobalSettings::GetInstance();
    s->Save();
    const std::string before = ReadFile();
    s->SetAnimation(false);
    {
        crvtest::SaveFaults full(crvtest::SaveFaults::FullDiskAfter(10));
        s->Save();
    }
    EXPECT_EQ(log.At(wxLOG_Error).size(), 1u);
    EXPECT_EQ(ReadFile(), before);
}

TEST_F(SettingsTest, GridNamesJson)
{
    GlobalSettings* s = GlobalSettings::GetInstance();
    s->stageLeft = wxString::FromUTF8("Côté jardin");
    wxJSONValue root;
    s->WriteGridNamesJson(root);
    EXPECT_EQ(root["gridNames"].GetMemberNames().size(), 24u);
    EXPECT_EQ(root["gridNames"]["shortBackHash"].AsString(), "BH");
    s->SetDefaultGridNames();
    s->ReadGridNamesJson(root["gridNames"]);
    EXPECT_EQ(s->stageLeft, wxString::FromUTF8("Côté jardin"));

    wxJSONValue partial(wxJSONTYPE_OBJECT);
    partial["inside"] = 5;
    s->ReadGridNamesJson(partial);
    EXPECT_EQ(s->inside, "5");
    EXPECT_EQ(s->outside, "null") << "a missing name reads as the text of a null value";
}

TEST_F(SettingsTest, DisplaySettersRebuildThroughThePorts)
{
    std::string calls;
    int mode = 702;
    crvtest::PortOverrides ports;
    crv::ports::FieldPort& field = crv::ports::Field();
    ports.Wire(field.CreateSkyboxTextures, [&calls] { calls += "S"; });
    ports.Wire(field.CreateField, [&calls] { calls += "F"; });
    ports.Wire(field.CreateGrid, [&calls] { calls += "G"; });
    ports.Wire(crv::ports::Views().GetDisplayMode, [&mode] { return mode; });
    ports.Wire(crv::ports::Views().GetViewMode, [] { return 701; });
    GlobalSettings* s = GlobalSettings::GetInstance();
    DisplaySettings& d = s->GetDisplaySettings(0);
    d.SetCanvasTextureType(41);
    d.SetShowGrid(false);
    d.SetCanvasTextures(false);
    mode = 700;
    d.SetCanvasTextures(true);
    EXPECT_EQ(calls, "SFGGF") << "no field rebuild while the print layout shows";
    EXPECT_EQ(&GlobalSettings::GetCurrentDisplaySettings(), &s->GetDisplaySettings(0) + 2);
    mode = 99;
    EXPECT_EQ(&GlobalSettings::GetCurrentDisplaySettings(), &s->GetDisplaySettings(1)) << "99 follows the camera";
}

// Sizes the archive library would allocate before checking: the signature's length and a string's length. The
// header is checked first and the body read in the isolated child, so neither reaches this process.
TEST_F(SettingsTest, HugeLengthsAreRefusedWithoutAllocatingThem)
{
    GlobalSettings::GetInstance()->Save();
    std::string hugeString = ReadFile();
    const auto at = hugeString.find(" 14 Front Sideline");
    ASSERT_NE(at, std::string::npos);
    hugeString.replace(at, 3, " 3000000000");
    const std::string cases[] = { "99999999999 serialization::archive 18 0 18 5 0 0", hugeString };
    for (const std::string& text : cases) {
        log.Clear();
        GlobalSettings::Destroy();
        WriteFile(text);
        GlobalSettings* s = GlobalSettings::GetInstance();
        ASSERT_EQ(log.At(wxLOG_Error).size(), 1u) << text.substr(0, 40);
        EXPECT_TRUE(log.At(wxLOG_Error)[0].StartsWith("Cannot load GlobalSettings Config file"))
            << log.At(wxLOG_Error)[0];
        EXPECT_EQ(s->sidelineFront, "Front Sideline");
    }
}

// The program starts its read before the window exists: what the first GetInstance then takes is what a read
// there and then gives, for a good file, a damaged one and none.
TEST_F(SettingsTest, AReadStartedAheadGivesWhatAReadWhenAskedGives)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        bool autoScroll;
        size_t errors;
    };
    const Case cases[] = {
        { "none", [this] { RemoveFiles(); }, true, 0 },
        { "saved",
            [] {
                GlobalSettings::GetInstance()->SetAutoScroll(false);
                GlobalSettings::GetInstance()->Save();
            },
            false, 0 },
        { "damaged", [this] { WriteFile("this is not an archive"); }, true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalSettings::Destroy();
        c.write();
        GlobalSettings::Destroy();
        log.Clear();
        GlobalSettings::StartReading();
        GlobalSettings* s = GlobalSettings::GetInstance();
        EXPECT_EQ(s->GetAutoScroll(), c.autoScroll);
        EXPECT_EQ(log.At(wxLOG_Error).size(), c.errors);
        EXPECT_EQ(wxFileName::FileExists(path + ".bad"), c.errors > 0) << "a damaged file is kept";
        RemoveFiles();
    }
}
