// The user's settings as the lower subsystems read them through the settings port: every setting reaches its slot,
// forms follow the label setting, readable positions use the user's grid names, and without the settings record
// the port answers as a new installation does.

#include "app/AdministrationSettings.h"
#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "forms/FormLine.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "platform/json/wxJSONValue.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <functional>

namespace {

class SettingsWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalSettings::Destroy();
        const wxString path = GlobalSettings::GetSettingsFilePath();
        if (wxFileName::FileExists(path))
            wxRemoveFile(path);
        settings = GlobalSettings::GetInstance();
    }
    void TearDown() override
    {
        GlobalSettings::Destroy();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        Gui::DestroyInstance();
    }
    static DisplaySettings& View() { return GlobalSettings::GetCurrentDisplaySettings(); }

    GlobalSettings* settings = nullptr;
    crv::ports::SettingsPort& port = crv::ports::Settings();
};

TEST_F(SettingsWiringTest, EveryChoiceOfTheUserReachesItsSlot)
{
    // Each choice differs from the slot's default, so only a wired slot can answer it.
    const struct {
        const char* what;
        std::function<void(GlobalSettings&)> choose;
        std::function<bool()> reached;
    } cases[] = {
        { "skip halts", [](GlobalSettings& s) { s.SetSkipHaltSubsets(true); },
            [this] { return port.GetSkipHaltSubsets(); } },
        { "colloquial steps", [](GlobalSettings& s) { s.SetColloquialStepSize(true); },
            [this] { return port.GetDotSheetColloquialStepSize(); } },
        { "labels on forms", [](GlobalSettings& s) { s.SetAdjustLabelsOnForms(false); },
            [this] { return !port.GetAdjustLabelsOnForms(); } },
        { "prop textures", [](GlobalSettings& s) { s.SetPropTextures(false); },
            [this] { return !port.GetPropTextures(); } },
        { "one print colour", [](GlobalSettings& s) { s.SetColourAllPerformers(true); },
            [this] { return port.GetColourAllPerformers(); } },
        { "print colour", [](GlobalSettings& s) { s.SetPerformerPrintColour(wxColour(0, 0, 200)); },
            [this] { return port.GetPerformerPrintColour() == wxColour(0, 0, 200); } },
        { "scenery", [](GlobalSettings& s) { s.SetSceneryType(2); }, [this] { return port.GetSceneryType() == 2; } },
        { "canvas texture", [](GlobalSettings&) { View().SetCanvasTextureType(41); },
            [this] { return port.GetCanvasTextureType() == 41; } },
        { "canvas textures", [](GlobalSettings&) { View().SetCanvasTextures(false); },
            [this] { return !port.GetCanvasTextures(); } },
        { "grid", [](GlobalSettings&) { View().SetShowGrid(false); }, [this] { return !port.GetShowGrid(); } },
        { "scenery shown", [](GlobalSettings&) { View().SetShowScenery(true); },
            [this] { return port.GetShowScenery(); } },
        { "labels", [](GlobalSettings&) { View().SetShowLabels(false); }, [this] { return !port.GetShowLabels(); } },
        { "all paths",
            [](GlobalSettings&) {
                View().SetShowPathsFrom(false);
                View().SetShowPathsTo(false);
                View().SetShowAllPaths(true);
            },
            [this] { return port.GetShowPaths(); } },
        { "forms", [](GlobalSettings&) { View().SetShowForms(false); }, [this] { return !port.GetShowForms(); } },
        { "groups", [](GlobalSettings&) { View().SetShowGroups(true); }, [this] { return port.GetShowGroups(); } },
        { "performer style", [](GlobalSettings&) { View().SetPerformerStyle(41); },
            [this] { return port.GetPerformerStyle() == 41; } },
        { "grid names",
            [](GlobalSettings& s) {
                s.sidelineFront = "Home Side";
                s.shortBehind = "Bk";
            },
            [this] {
                return port.GetGridName(crv::GridName::FrontSideline, false) == "Home Side"
                    && port.GetGridName(crv::GridName::Behind, true) == "Bk";
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose(*settings);
        EXPECT_TRUE(c.reached());
    }
}

TEST_F(SettingsWiringTest, TheDrillFilesWriteAndRememberThroughTheSettings)
{
    settings->inside = "Between";
    wxJSONValue root;
    port.WriteGridNamesJson(root);
    EXPECT_EQ(root["gridNames"]["inside"].AsString(), "Between");
    wxJSONValue names(wxJSONTYPE_OBJECT);
    names["inside"] = "Within";
    port.ReadGridNamesJson(names);
    EXPECT_EQ(settings->inside, "Within");
    port.SetLastOpenedDrill("/somewhere/show.crv");
    EXPECT_EQ(settings->GetAdministrationSettings()->GetRecentDrill(0), "/somewhere/show.crv");
    port.SaveSettings();
    // The next record reads what the port's save wrote (the end of the record waits for the write).
    GlobalSettings::Destroy();
    EXPECT_TRUE(wxFileName::FileExists(GlobalSettings::GetSettingsFilePath()));
    settings = GlobalSettings::GetInstance();
    EXPECT_EQ(settings->GetAdministrationSettings()->GetRecentDrill(0), "/somewhere/show.crv");
}

TEST_F(SettingsWiringTest, WithoutTheSettingsRecordANewInstallationsValuesAnswer)
{
    settings->SetSceneryType(2);
    View().SetShowGroups(true);
    GlobalSettings::Destroy();
    EXPECT_EQ(port.GetSceneryType(), 1);
    EXPECT_FALSE(port.GetShowGroups());
    EXPECT_EQ(port.GetPerformerStyle(), -1);
    EXPECT_EQ(port.GetGridName(crv::GridName::StageRight, true), "St.R");
    port.SetLastOpenedDrill("/somewhere/show.crv");
    EXPECT_FALSE(GlobalSettings::HasInstance()) << "asking makes no settings record";
}

TEST_F(SettingsWiringTest, FormsTurnTheLabelsOnlyWhenTheUserWantsIt)
{
    DrillSetListSingleton::GetInstance().AddNewSet(8, -1, false, true);
    PerformerListSingleton& list = PerformerListSingleton::GetInstance();
    PerformerGroup group("G", false, false);
    group.Insert(list.AddPerformer(0.0f, 0.0f));
    group.Insert(list.AddPerformer(0.0f, 0.0f));
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(VECTOR2(0, 0), 0);
    line->SetPoint(VECTOR2(3, 0), 1);
    line->SetComplete(true);
    line->SetNumberOfDots(2);
    line->SetPickedDotRange(0, 0);
    line->InsertGroup(&group);
    const auto second = list.FindPerformer("2");
    ASSERT_NEAR(second->GetLabelDirection(1, 0).y, -1.0f, 1e-5);
    line->SetLabelSide(false);
    line->SetAlternateSides(true);

    settings->SetAdjustLabelsOnForms(false);
    line->AdjustLabelsIfEnabled();
    EXPECT_NEAR(second->GetLabelDirection(1, 0).y, -1.0f, 1e-5) << "the user keeps the labels as they are";
    settings->SetAdjustLabelsOnForms(true);
    line->AdjustLabelsIfEnabled();
    EXPECT_NEAR(second->GetLabelDirection(1, 0).y, 1.0f, 1e-5);
}

TEST_F(SettingsWiringTest, ReadablePositionsUseTheUsersGridNames)
{
    Gui::DestroyInstance();
    Gui* gui = Gui::GetInstance();
    gui->InitCanvas();
    settings->stageLeft = "House Left";
    wxString depth;
    EXPECT_NE(gui->GetHumanReadablePosition(VECTOR3(6.0f, -7.0f, 0.0f), depth, false).Find("House Left"), wxNOT_FOUND);
}

} // namespace
