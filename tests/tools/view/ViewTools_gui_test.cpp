// The camera, display options, canvas usage map and render tools in the program's own main window: the camera's
// viewpoints are the shared table's and its stored ones persist; each display option acts on its own view; the
// usage map draws the paths of the earlier subsets and is never picked; render sizes resize the view until close.

#include "tools/view/ViewToolFixture.h"

#include "app/FixedViewpoints.h"
#include "app/GlobalSettings.h"
#include "model/Performer.h"
#include "model/TimelinePort.h"
#include "tools/view/ToolCPanel.h"
#include "tools/view/ToolCanvasUsageMapping.h"
#include "tools/view/ToolDOPanel.h"
#include "tools/view/ToolRenderPanel.h"
#include "tools/view/ViewToolIds.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/filename.h>

namespace code = crv::code;

namespace {

Camera& CameraOf(GL_Window* view)
{
    return view->GetCamera();
}

::testing::AssertionResult SamePoint(const VECTOR3& a, const VECTOR3& b)
{
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

// How many pixels two frames differ in.
int PixelsApart(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    int apart = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3)
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
            ++apart;
    return apart;
}

class ViewToolsTest : public viewtooltest::ViewToolFixture {
protected:
    wxImage Frame()
    {
        frame->RefreshViews();
        wxTheApp->Yield();
        view->display();
        return viewtest::ReadFrame(*view);
    }
};

// Camera.

TEST_F(ViewToolsTest, CameraViewpointsAreTheTablesAndTheFrameKeysShareThem)
{
    ASSERT_TRUE(Open(code::CAMERA_TOOL));
    ToolCPanel* panel = PanelOf<ToolCPanel>();
    ASSERT_NE(panel, nullptr);
    Screenshot("camera_tool");
    const auto& table = crv::viewpoints::Fixed();
    for (int n = 0; n < crv::viewpoints::kFixedCount; ++n) {
        SCOPED_TRACE(table[n].caption);
        // From the other kind of view each time, so every press has to switch first.
        frame->SetViewMode(table[n].viewMode == code::VIEW_2D ? code::VIEW_3D : code::VIEW_2D, true);
        Press(panel->GetFixedButton(n));
        EXPECT_EQ(DisplayMode(), table[n].viewMode);
        const Camera::CameraState placed = CameraOf(view).GetState();
        if (table[n].viewMode == code::VIEW_3D) {
            EXPECT_TRUE(SamePoint(CameraOf(view).GetLocation(), table[n].eye));
            EXPECT_TRUE(SamePoint(CameraOf(view).GetFocus(), table[n].focus));
        }
        if (n > crv::viewpoints::LOW_PRESS_BOX)
            continue;
        // F5 to F7 land on the same place.
        frame->SetViewMode(table[n].viewMode == code::VIEW_2D ? code::VIEW_3D : code::VIEW_2D, true);
        Command(code::CMD_CAMERA_2D + n);
        EXPECT_EQ(DisplayMode(), table[n].viewMode);
        EXPECT_TRUE(SamePoint(CameraOf(view).GetLocation(), placed._location));
        EXPECT_TRUE(SamePoint(CameraOf(view).GetFocus(), placed._focus));
        EXPECT_EQ(CameraOf(view).GetOrthoLocation(), placed._orthoLocation);
    }
    // "Home" resets the view it is in without switching.
    Press(panel->GetFixedButton(crv::viewpoints::MEDIUM_LEFT));
    Press(panel->GetHomeButton());
    EXPECT_EQ(DisplayMode(), code::VIEW_3D);
    EXPECT_TRUE(SamePoint(CameraOf(view).GetFocus(), VECTOR3(0.0f, 0.0f, 0.0f)));
}

TEST_F(ViewToolsTest, AStoredViewpointIsRecalledByItsKeyAndSurvivesARestart)
{
    ASSERT_EQ(GlobalSettings::GetSettingsFilePath().Find(wxString(crvtest::TempHome())), 0)
        << "the settings must be the test's own";
    ASSERT_TRUE(Open(code::CAMERA_TOOL));
    ToolCPanel* panel = PanelOf<ToolCPanel>();
    Press(panel->GetFixedButton(crv::viewpoints::BACKFIELD));
    CameraOf(view).RotateAzimuth(20.0f);
    const VECTOR3 eye = CameraOf(view).GetLocation();
    const VECTOR3 focus = CameraOf(view).GetFocus();
    Press(panel->GetUpdateButton(2));
    EXPECT_TRUE(SamePoint(GlobalSettings::GetInstance()->GetCameraView(2).GetPosition(), eye));

    // F10 (the third stored viewpoint) from the 2D view.
    Press(panel->GetFixedButton(crv::viewpoints::OVERHEAD));
    Command(code::CMD_CAMERA_STORED_FIRST + 2);
    EXPECT_EQ(DisplayMode(), code::VIEW_3D);
    EXPECT_TRUE(SamePoint(CameraOf(view).GetLocation(), eye));
    EXPECT_TRUE(SamePoint(CameraOf(view).GetFocus(), focus));

    // The settings are written at shut-down and read at the next start.
    GlobalSettings::GetInstance()->Save();
    GlobalSettings::Destroy();
    const CameraView read = GlobalSettings::GetInstance()->GetCameraView(2);
    EXPECT_TRUE(SamePoint(read.GetPosition(), eye));
    EXPECT_TRUE(SamePoint(read.GetTarget(), focus));
    Press(panel->GetFixedButton(crv::viewpoints::HIGH_PRESS_BOX));
    Press(panel->GetUserButton(2));
    EXPECT_TRUE(SamePoint(CameraOf(view).GetLocation(), eye));
    // Never stored: the default record.
    EXPECT_TRUE(SamePoint(GlobalSettings::GetInstance()->GetCameraView(4).GetPosition(), VECTOR3(0.0f, -0.1f, 21.0f)));
}

TEST_F(ViewToolsTest, FollowCameraListsTheSelectionAndFollowsTheChosenPerformer)
{
    auto& list = PerformerListSingleton::GetInstance();
    ASSERT_TRUE(Open(code::CAMERA_TOOL));
    ToolCPanel* panel = PanelOf<ToolCPanel>();
    EXPECT_EQ(panel->GetPerformerChoice()->GetCount(), 6u);
    const auto third = list.GetPerformerList()[2];
    const auto fifth = list.GetPerformerList()[4];
    list.SelectPerformer(third->GetName());
    list.SelectPerformer(fifth->GetName());
    panel->UpdateToolDisplay();
    ASSERT_EQ(panel->GetPerformerChoice()->GetCount(), 2u);
    EXPECT_EQ(panel->GetPerformerChoice()->GetString(1), wxString::FromUTF8(fifth->GetTag()));

    Choose(panel->GetPerformerChoice(), 1);
    EXPECT_FALSE(list.IsFollowCam());
    Check(panel->GetFollowCheck(), true);
    EXPECT_TRUE(list.IsFollowCam());
    EXPECT_EQ(list.GetFollowedPerformer(), fifth);
    EXPECT_FALSE(CameraOf(view).IsPanMode());
    Check(panel->GetFollowCheck(), false);
    EXPECT_FALSE(list.IsFollowCam());
    EXPECT_TRUE(CameraOf(view).IsPanMode());
}

// Display options.

TEST_F(ViewToolsTest, EachDisplayOptionWritesItsOwnRecord)
{
    ASSERT_TRUE(Open(code::DISPLAY_OPTIONS_TOOL));
    ToolDOPanel* panel = PanelOf<ToolDOPanel>();
    ASSERT_NE(panel, nullptr);
    Screenshot("display_options");
    GlobalSettings& settings = *GlobalSettings::GetInstance();
    for (int record = 0; record < ToolDOPanel::kViews; ++record) {
        const int other = 1 - record;
        for (int i = 0; i < ToolDOPanel::kViewChecks; ++i) {
            SCOPED_TRACE(testing::Message() << "record " << record << " check " << i);
            const DisplaySettings before = settings.GetDisplaySettings(record);
            const DisplaySettings untouched = settings.GetDisplaySettings(other);
            mySkinCheckBox* box = panel->GetViewCheck(record, i);
            Check(box, !box->GetValue());
            EXPECT_FALSE(settings.GetDisplaySettings(record) == before);
            EXPECT_TRUE(settings.GetDisplaySettings(other) == untouched);
            Check(box, !box->GetValue());
            EXPECT_TRUE(settings.GetDisplaySettings(record) == before);
        }
        Select(panel->GetStyleRadio(record, code::PERFORMER_STYLE_SIMPLE));
        EXPECT_EQ(settings.GetDisplaySettings(record).GetPerformerStyle(), code::PERFORMER_STYLE_SIMPLE);
        Select(panel->GetTextureRadio(record, code::CANVAS_TEXTURE_PAPER));
        EXPECT_EQ(settings.GetDisplaySettings(record).GetCanvasTextureType(), code::CANVAS_TEXTURE_PAPER);
        EXPECT_NE(settings.GetDisplaySettings(other).GetCanvasTextureType(), code::CANVAS_TEXTURE_PAPER);
        Select(panel->GetTextureRadio(record, code::CANVAS_TEXTURE_GRASS));
    }
    struct Global {
        bool (GlobalSettings::*get)() const;
    };
    const Global globals[] = { { &GlobalSettings::GetAnimation }, { &GlobalSettings::GetCanvasTextures },
        { &GlobalSettings::GetPerformerTextures }, { &GlobalSettings::GetFlagTextures },
        { &GlobalSettings::GetPropTextures } };
    for (int i = 0; i < ToolDOPanel::kPerformanceChecks; ++i) {
        // The member pointer goes through a local: for `(settings.*globals[i].get)()` GCC 12's bounds check
        // stores the index only on the call's virtual-function branch, and the other branch reads an unset slot.
        const auto get = globals[i].get;
        const bool was = (settings.*get)();
        Check(panel->GetPerformanceCheck(i), !was);
        EXPECT_EQ((settings.*get)(), !was) << i;
    }
    // A scenery type the panel does not know shows as "Stadium"; the buttons store 1 and 2.
    EXPECT_TRUE(panel->GetSceneryRadio(2)->GetValue());
    Select(panel->GetSceneryRadio(1));
    EXPECT_EQ(settings.GetSceneryType(), 1);
    EXPECT_FALSE(panel->GetSceneryRadio(2)->GetValue());
    settings.GetDisplaySettings(0).SetPerformerStyle(7);
    panel->UpdateToolDisplay();
    for (int style : { 40, 41, 42 })
        EXPECT_FALSE(panel->GetStyleRadio(0, style)->GetValue()) << style;
}

TEST_F(ViewToolsTest, DisplayOptionsChangeTheViewTheyBelongTo)
{
    ASSERT_TRUE(Open(code::DISPLAY_OPTIONS_TOOL));
    ToolDOPanel* panel = PanelOf<ToolDOPanel>();
    frame->SetViewMode(code::VIEW_2D, true);
    struct Option {
        const char* name;
        std::function<void(int record)> work;
    };
    const Option options[] = {
        { "grid", [&](int r) { Check(panel->GetViewCheck(r, 0), !panel->GetViewCheck(r, 0)->GetValue()); } },
        { "labels", [&](int r) { Check(panel->GetViewCheck(r, 2), !panel->GetViewCheck(r, 2)->GetValue()); } },
        { "paper", [&](int r) { Select(panel->GetTextureRadio(r, code::CANVAS_TEXTURE_PAPER)); } },
        { "full performer", [&](int r) { Select(panel->GetStyleRadio(r, code::PERFORMER_STYLE_FULL)); } },
    };
    for (const Option& option : options) {
        SCOPED_TRACE(option.name);
        const wxImage before = Frame();
        option.work(1);
        EXPECT_EQ(PixelsApart(Frame(), before), 0) << "the 3D record's option changed the 2D view";
        option.work(0);
        EXPECT_GT(PixelsApart(Frame(), before), 50) << "the 2D record's option did not show";
    }
    Screenshot("display_options_applied");
    // "Canvas Textures" is the record of the view shown.
    const bool in3D = GlobalSettings::GetInstance()->GetDisplaySettings(1).GetCanvasTextures();
    frame->SetViewMode(code::VIEW_3D, true);
    panel->UpdateToolDisplay();
    Check(panel->GetPerformanceCheck(1), !in3D);
    EXPECT_EQ(GlobalSettings::GetInstance()->GetDisplaySettings(1).GetCanvasTextures(), !in3D);
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetDisplaySettings(0).GetCanvasTextures());
}

// Canvas usage map.

class UsageMapTest : public ViewToolsTest {
protected:
    void SetUp() override
    {
        ViewToolsTest::SetUp();
        auto& sets = DrillSetListSingleton::GetInstance();
        sets.AddNewSet(8, -1, true, true);
        sets.AddNewSet(8, -1, true, true);
        // From set 1 to set 2 the first performer walks from (-2.25, -3) up to (-2.25, 3), between two yard lines;
        // it stays there in set 3.
        const auto first = PerformerListSingleton::GetInstance().GetPerformerList()[0];
        first->SetPosition(VECTOR3(-2.25f, -3.0f, 0.0f), 1, 0);
        first->SetPosition(VECTOR3(-2.25f, 3.0f, 0.0f), 2, 0);
        first->SetPosition(VECTOR3(-2.25f, 3.0f, 0.0f), 3, 0);
        PerformerListSingleton::GetInstance().UpdatePositions();
    }
};

TEST_F(UsageMapTest, TheWalkStopsBeforeTheCurrentSubset)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.SetCurrentSetAndCount(1, 0);
    EXPECT_TRUE(ToolCanvasUsageMapping::EarlierSubsets().empty());
    sets.SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(ToolCanvasUsageMapping::EarlierSubsets(), (std::vector<std::pair<int, int>> { { 1, 0 } }));
    sets.SetCurrentSetAndCount(3, 0);
    EXPECT_EQ(ToolCanvasUsageMapping::EarlierSubsets(), (std::vector<std::pair<int, int>> { { 1, 0 }, { 2, 0 } }));
}

TEST_F(UsageMapTest, ThePathsOfEarlierSubsetsShowAndAreNeverPicked)
{
    for (int record : { 0, 1 }) {
        GlobalSettings::GetInstance()->GetDisplaySettings(record).SetShowPathsFrom(false);
        GlobalSettings::GetInstance()->GetDisplaySettings(record).SetShowPathsTo(false);
    }
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(3, 0);
    const VECTOR3 onPath(-2.25f, 0.0f, 0.0f);
    const auto without = PixelAt(onPath, 1);
    ASSERT_TRUE(Open(code::CANVAS_USAGE_TOOL));
    const auto with = PixelAt(onPath, 1);
    Screenshot("canvas_usage_map");
    EXPECT_GT(with[0] + with[1] + with[2], without[0] + without[1] + without[2] + 60) << "no light path";
    // A press on the path picks nothing and selects no one.
    auto& list = PerformerListSingleton::GetInstance();
    list.ClearSelection();
    const wxPoint at = ToWindow(onPath);
    FormToolFixture::Press(at);
    Release(at);
    EXPECT_TRUE(list.GetSelectionNames().empty());
    EXPECT_TRUE(ToolSingleton::Instance()->GetPickedNames().empty());
    // The current subset first: nothing is drawn.
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    EXPECT_TRUE(Near(PixelAt(onPath, 1), without, 30));
}

// Render settings.

TEST_F(ViewToolsTest, RenderSizesResizeTheViewUntilTheToolCloses)
{
    const wxSize original = view->GetClientSize();
    const VECTOR3 eye = CameraOf(view).GetLocation();
    ASSERT_TRUE(Open(code::RENDER_TOOL));
    ToolRenderPanel* panel = PanelOf<ToolRenderPanel>();
    ASSERT_NE(panel, nullptr);
    Screenshot("render_settings");
    EXPECT_EQ(view->GetClientSize(), original);
    EXPECT_TRUE(SamePoint(CameraOf(view).GetLocation(), eye));
    EXPECT_EQ(panel->GetFileNameField()->GetValue(), "Best_Drill_Ever");

    Select(panel->GetRadio(ToolRenderPanel::ID_800_600));
    EXPECT_EQ(view->GetClientSize(), wxSize(800, 600));
    Select(panel->GetRadio(ToolRenderPanel::ID_CURRENT_FRAME));
    EXPECT_EQ(view->GetClientSize(), wxSize(800, 600));
    Select(panel->GetRadio(ToolRenderPanel::ID_1280_720));
    // A viewpoint applies the chosen size again.
    Select(panel->GetRadio(ToolRenderPanel::ID_VIEW_HIGH_BOX));
    EXPECT_EQ(DisplayMode(), code::VIEW_3D);
    EXPECT_EQ(view->GetClientSize(), wxSize(1280, 720));
    EXPECT_TRUE(SamePoint(CameraOf(view).GetLocation(), VECTOR3(0.0f, -21.49f, 21.62f)));
    Select(panel->GetRadio(ToolRenderPanel::ID_VIEW_2D_CANVAS));
    EXPECT_EQ(DisplayMode(), code::VIEW_2D);
    // 360 x 160 ft with 7.5 ft major lines in 1280 x 720: (360 + 15) / 1280 is the larger.
    EXPECT_FLOAT_EQ(CameraOf(view).GetOrthoZoom(), 375.0f / 1280.0f / 10.0f);

    const std::string before = DrillState();
    Press(panel->GetRenderButton());
    EXPECT_TRUE(SameDrill(DrillState(), before));
    ASSERT_TRUE(Open(code::DEFAULT_TOOL));
    EXPECT_EQ(view->GetClientSize(), original);
}

TEST_F(ViewToolsTest, RenderRangeFollowsThePlaybackRangeAndTheLocationIsShortened)
{
    auto& sets = DrillSetListSingleton::GetInstance();
    sets.AddNewSet(8, -1, true, true);
    sets.AddNewSet(8, -1, true, true);
    ASSERT_TRUE(Open(code::RENDER_TOOL));
    ToolRenderPanel* panel = PanelOf<ToolRenderPanel>();
    Select(panel->GetRadio(ToolRenderPanel::ID_WHOLE_PRODUCTION));
    EXPECT_EQ(panel->GetCaptureRange().GetStart().GetSet(), 1);
    EXPECT_EQ(panel->GetCaptureRange().GetEnd().GetSet(), 3);
    EXPECT_EQ(panel->GetCaptureRange().GetEnd().GetCount(), 0);

    CountPosition start;
    CountPosition end;
    Select(panel->GetRadio(ToolRenderPanel::ID_PLAYBACK_RANGE));
    ASSERT_TRUE(crv::ports::Timeline().GetPlaybackRange(start, end));
    EXPECT_EQ(panel->GetCaptureRange().GetStart(), start);
    EXPECT_EQ(panel->GetCaptureRange().GetEnd(), end);

    const wxString home = wxString(crvtest::TempHome()) + "/Documents/";
    EXPECT_EQ(panel->GetLocation(), home);
    EXPECT_EQ(panel->GetLocationLabel()->GetLabel(), "/.../Documents");
    EXPECT_EQ(panel->GetLocationLabel()->GetToolTipText(), home);
    panel->SetLocation("/srv/");
    EXPECT_EQ(panel->GetLocationLabel()->GetLabel(), "/srv/");
}

} // namespace
