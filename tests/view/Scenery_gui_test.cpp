// The scenery in the field view of a real window, wired as the program wires it: the view draws the stands or the
// stadium that the settings choose around the field, and nothing while the Scenery toggle is off. With
// CORVANTA_SCREENSHOT_DIR set, the frames are saved as PNG files.

#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "equipment/SceneryControl.h"
#include "field/Gui.h"
#include "frame/PanelMain.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/ViewsPort.h"
#include "motion/EquipmentPort.h"
#include "undo/UndoSingleton.h"
#include "view/FieldViewRegistration.h"
#include "view/FieldViewTestSupport.h"
#include "view/ModelEquipmentBridge.h"
#include "view/ViewTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

class SceneryViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewtest::UseInstalledAssets();
        crv::RegisterFieldView(false);
        const viewtest::FieldViewWindow window = viewtest::OpenFieldView("scenery");
        frame = window.frame;
        panel = window.panel;
        view = window.view;
        ASSERT_TRUE(view->HasContext());
        DrillSetListSingleton::GetInstance().AddNewSet(8, -1, false, true);
        panel->ChangeDisplayMode(701);
        view->PlaceCamera(0.0f, -40.0f, 18.0f, 0.0f, 0.0f, 0.0f);
        sceneryType = GlobalSettings::GetInstance()->GetSceneryType();
    }
    void TearDown() override
    {
        GlobalSettings::GetInstance()->SetSceneryType(sceneryType);
        GlobalSettings::GetCurrentDisplaySettings().SetShowScenery(true);
        // The scenery models hold textures of this window's context.
        view->SetCurrentContext();
        SceneryControl::DestroyInstance();
        frame->Destroy();
        wxTheApp->Yield();
        UndoSingleton::GetInstance().Clear();
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::DestroyInstance();
        Gui::DestroyInstance();
        crv::UnregisterFieldView();
    }

    // One frame of the view as the screen shows it.
    wxImage Frame(const char* name)
    {
        view->display();
        const wxImage image = viewtest::ReadFrame(*view);
        if (const char* dir = std::getenv("CORVANTA_SCREENSHOT_DIR"))
            image.SaveFile(wxString(dir) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
        return image;
    }
    static int PixelsApart(const wxImage& a, const wxImage& b)
    {
        if (a.GetSize() != b.GetSize())
            return -1;
        int apart = 0;
        const unsigned char* p = a.GetData();
        const unsigned char* q = b.GetData();
        for (size_t i = 0; i < size_t(a.GetWidth()) * a.GetHeight() * 3; i += 3)
            apart += std::abs(p[i] - q[i]) + std::abs(p[i + 1] - q[i + 1]) + std::abs(p[i + 2] - q[i + 2]) > 24;
        return apart;
    }

    wxFrame* frame = nullptr;
    PanelMain* panel = nullptr;
    GL_Window* view = nullptr;
    int sceneryType = 2;
};

} // namespace

TEST_F(SceneryViewTest, TheChosenSceneryStandsAroundTheFieldWhileTheToggleIsOn)
{
    DisplaySettings& display = GlobalSettings::GetCurrentDisplaySettings();
    GlobalSettings* settings = GlobalSettings::GetInstance();
    display.SetShowScenery(false);
    const wxImage bare = Frame("scenery_off");
    display.SetShowScenery(true);
    settings->SetSceneryType(1);
    const wxImage stands = Frame("scenery_stands");
    settings->SetSceneryType(2);
    const wxImage stadium = Frame("scenery_stadium");

    const int area = bare.GetWidth() * bare.GetHeight();
    EXPECT_GT(PixelsApart(bare, stands), area / 50) << "the stands are drawn";
    EXPECT_GT(PixelsApart(bare, stadium), area / 20) << "the stadium is drawn";
    EXPECT_GT(PixelsApart(stands, stadium), area / 50) << "the settings choose which";
    display.SetShowScenery(false);
    EXPECT_EQ(PixelsApart(bare, Frame("scenery_off_again")), 0) << "the toggle hides it again";
}

// Seen from above, no scenery hides the drill: the arena's roof does not cover the floor of a custom canvas, and a
// performer staged beside the field, under the stands, shows above them.
TEST_F(SceneryViewTest, FromAboveTheSceneryNeverCoversTheFieldOrThePerformers)
{
    DisplaySettings& display = GlobalSettings::GetCurrentDisplaySettings();
    GlobalSettings* settings = GlobalSettings::GetInstance();
    panel->ChangeDisplayMode(702);
    view->CentreOnField();
    auto performer = PerformerListSingleton::GetInstance().AddPerformer(0.0f, 16.0f);
    performer->SetColour(VECTOR4(0.9f, 0.1f, 0.1f, 1.0f));
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    ASSERT_TRUE(view->SetCurrentContext());
    // Zoomed out until the stands, and the performer under them, are in the window.
    for (int i = 0; i < 60 && !view->GetClientRect().Contains(view->FieldToScreen(performer->GetCurrentPosition()));
         ++i)
        view->GetCamera().Zoom(-5.0f);
    const wxPoint under = view->FieldToScreen(performer->GetCurrentPosition());
    ASSERT_TRUE(view->GetClientRect().Contains(under)) << under.x << "," << under.y;
    const auto colourAt = [](const wxImage& image, wxPoint at) {
        return std::array<int, 3> { image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y) };
    };

    settings->SetSceneryType(1);
    display.SetShowScenery(false);
    const auto bare = colourAt(Frame("plan_stands_off"), under);
    display.SetShowScenery(true);
    const auto withStands = colourAt(Frame("plan_stands_on"), under);
    EXPECT_GT(bare[0], 150) << "the performer's red dot";
    EXPECT_EQ(withStands, bare) << "the stands are drawn under the performer";

    Gui::GetInstance()->SetFieldType(FIELD_CUSTOM, true);
    const wxPoint centre = view->FieldToScreen(VECTOR3(0.5f, 0.5f, 0.0f));
    ASSERT_TRUE(view->GetClientRect().Contains(centre));
    display.SetShowScenery(false);
    const auto floor = colourAt(Frame("plan_arena_off"), centre);
    display.SetShowScenery(true);
    EXPECT_EQ(colourAt(Frame("plan_arena_on"), centre), floor) << "the arena's roof covers the floor";
}
