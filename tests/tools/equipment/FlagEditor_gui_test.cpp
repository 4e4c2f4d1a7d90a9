#include "app/GlobalSettings.h"
#include "equipment/Flag.h"
#include "foundation/SteadyClock.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "tools/equipment/EditorFixture.h"
#include "tools/equipment/EditorNameEntry.h"
#include "tools/equipment/EditorPreview.h"
#include "tools/equipment/ToolFEPanel.h"
#include "tools/equipment/ToolFlagEditor.h"
#include "view/Camera.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/ffile.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

#include <chrono>

namespace {

using Answer = crv::FileDialogs::Answer;

class FlagEditorTest : public equipmenttest::EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(Open(crv::code::FLAG_EDITOR_TOOL));
        panel = Panel();
        ASSERT_NE(panel, nullptr);
    }
    ToolFEPanel* Panel()
    {
        auto* tool = dynamic_cast<ToolFlagEditor*>(ToolSingleton::GetInstance()->GetCurrentTool());
        return tool ? tool->GetFlagPanel() : nullptr;
    }
    wxWindow* Button(const char* label) { return wxWindow::FindWindowByLabel(label, panel); }

    void Slide(mySkinSliderHorz* slider, int value)
    {
        slider->SetValue(value);
        Send(slider, wxEVT_SLIDER, value);
    }
    void Spin(mySpinCtrl* box, int value)
    {
        box->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, box->GetId());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void Pick(wxColourPickerCtrl* picker, const wxColour& colour)
    {
        picker->SetColour(colour);
        wxColourPickerEvent event(picker, picker->GetId(), colour);
        picker->GetEventHandler()->ProcessEvent(event);
    }
    // Pixels of the drawn preview whose colour is clearly the given primary.
    int PixelsOf(int channel)
    {
        const wxImage frame = DrawnFrame();
        const unsigned char* p = frame.GetData();
        int n = 0;
        for (int i = 0; i < frame.GetWidth() * frame.GetHeight(); ++i, p += 3) {
            const int c = p[channel], o1 = p[(channel + 1) % 3], o2 = p[(channel + 2) % 3];
            n += c > 120 && c > o1 + 60 && c > o2 + 60;
        }
        return n;
    }
    int StepsRecorded() const { return panel->GetUndoStack().GetUndoCount(); }

    ToolFEPanel* panel = nullptr;
};

TEST_F(FlagEditorTest, OpensOnTheDefaultFlagInALockedPreview)
{
    // The fixture opened the editor with "Prop Textures" on; it is put back as the editor found it.
    ASSERT_TRUE(CloseTool());
    GlobalSettings::GetInstance()->SetPropTextures(false);
    ASSERT_TRUE(Open(crv::code::FLAG_EDITOR_TOOL));
    panel = Panel();
    Camera& camera = view->GetCamera();
    EXPECT_EQ(camera.GetViewMode(), crv::code::VIEW_3D_PREVIEW);
    EXPECT_TRUE(camera.IsViewModeLocked());
    EXPECT_TRUE(GlobalSettings::GetInstance()->GetPropTextures());
    EXPECT_EQ(panel->GetNameEntry().GetName(), "Flag1");
    EXPECT_EQ(panel->GetFlagList()->GetStringSelection(), "Flag1");
    EXPECT_EQ(panel->GetShapeChoice()->GetStringSelection(), "SlightCurve");
    EXPECT_EQ(panel->GetShapeChoice()->GetCount(), panel->GetFlagShapes().size());
    float x = 0, y = 0;
    panel->GetWorkingFlag().GetScale(x, y);
    EXPECT_EQ(panel->GetHorizontalSlider()->GetValue(), ToolFEPanel::ScaleToControl(x));
    EXPECT_EQ(panel->GetVerticalBox()->GetValue(), ToolFEPanel::ScaleToControl(y));
    EXPECT_EQ(panel->GetOpacitySlider()->GetValue(), panel->GetWorkingFlag().GetOpacity());
    EXPECT_EQ(ToolFEPanel::ScaleToControl(0.755f), 75);
    EXPECT_TRUE(panel->GetPreview().IsBannerShown());
    Screenshot("flag-editor");
    // The edit sections below the general one, for the eye.
    panel->CollapseFirstSection(false);
    Screenshot("flag-editor-controls");
    panel->ExpandFirstSection();

    ASSERT_TRUE(CloseTool());
    EXPECT_FALSE(camera.IsViewModeLocked());
    EXPECT_NE(camera.GetViewMode(), crv::code::VIEW_3D_PREVIEW);
    EXPECT_FALSE(GlobalSettings::GetInstance()->GetPropTextures());
    GlobalSettings::GetInstance()->SetPropTextures(true);
}

TEST_F(FlagEditorTest, ASliderBurstIsOneUndoStep)
{
    // The burst window is measured on this clock, so a slow machine does not split a drag.
    SteadyClock::Manual clock;
    const int before = StepsRecorded();
    for (int v : { 110, 125, 140, 150 })
        Slide(panel->GetHorizontalSlider(), v);
    EXPECT_EQ(StepsRecorded(), before + 1);
    EXPECT_EQ(panel->GetHorizontalBox()->GetValue(), 150);
    EXPECT_FLOAT_EQ(panel->GetWorkingFlag().GetScaleX(), 1.5f);

    FrameCommand(crv::code::CMD_UNDO);
    EXPECT_FLOAT_EQ(panel->GetWorkingFlag().GetScaleX(), 1.0f);
    EXPECT_EQ(panel->GetHorizontalSlider()->GetValue(), 100);
    FrameCommand(crv::code::CMD_REDO);
    EXPECT_FLOAT_EQ(panel->GetWorkingFlag().GetScaleX(), 1.5f);

    // Two clicks on a box further apart than the burst window are two steps.
    const int steps = StepsRecorded();
    Spin(panel->GetVerticalBox(), 101);
    clock.Advance(EditorBurstGate::kWindow + std::chrono::milliseconds(50));
    Spin(panel->GetVerticalBox(), 102);
    EXPECT_EQ(StepsRecorded(), steps + 2);
    EXPECT_EQ(panel->GetVerticalSlider()->GetValue(), 102);

    // A scale of 0 is taken as 1.0 while the control keeps showing 0.
    Spin(panel->GetHorizontalBox(), 0);
    EXPECT_FLOAT_EQ(panel->GetWorkingFlag().GetScaleX(), 1.0f);
    EXPECT_EQ(panel->GetHorizontalBox()->GetValue(), 0);
}

TEST_F(FlagEditorTest, ColourAndOpacityShowInThePreviewAndSurviveSaving)
{
    // The shipped flag is red and yellow: a green overlay shows as green pixels where there were none.
    const int greenBefore = PixelsOf(1);
    Pick(panel->GetOverlayPicker(), wxColour(0, 255, 0));
    EXPECT_TRUE(panel->GetOverlayCheck()->GetValue());
    EXPECT_TRUE(panel->GetWorkingFlag().GetColourOverlay());
    const int greenFlag = PixelsOf(1);
    EXPECT_GT(greenFlag, greenBefore + 2000);
    Screenshot("flag-editor-green");

    // Undo brings back both the colour and the switch.
    FrameCommand(crv::code::CMD_UNDO);
    EXPECT_FALSE(panel->GetWorkingFlag().GetColourOverlay());
    FrameCommand(crv::code::CMD_REDO);
    EXPECT_EQ(panel->GetWorkingFlag().GetOverlayColour(), wxColour(0, 255, 0));

    Slide(panel->GetOpacitySlider(), 0);
    EXPECT_LT(PixelsOf(1), greenBefore + (greenFlag - greenBefore) / 10);
    Slide(panel->GetOpacitySlider(), 200);
    Pick(panel->GetPolePicker(), wxColour(0, 0, 255));
    // The drawing leaves the materials' own colours in place.
    const CalCoreMaterial::Color diffuse = panel->GetWorkingFlag().GetFlagMaterial()->getDiffuseColor();
    DrawnFrame();
    EXPECT_EQ(panel->GetWorkingFlag().GetFlagMaterial()->getDiffuseColor().red, diffuse.red);

    Click(Button("Save"));
    EXPECT_FALSE(panel->HasUnsavedChanges());
    Flag reread;
    ASSERT_TRUE(reread.LoadFlag(wxFileName(FlagPackage("Flag1")), true));
    EXPECT_TRUE(reread.GetColourOverlay());
    EXPECT_EQ(reread.GetOverlayColour(), wxColour(0, 255, 0));
    EXPECT_EQ(reread.GetOpacity(), 200);
    EXPECT_EQ(reread.GetPoleColour(), wxColour(0, 0, 255));
    reread.Unload();
}

TEST_F(FlagEditorTest, EditsGoOnTheEditorsStackAndAskBeforeTheyAreDropped)
{
    const int drillSteps = UndoSingleton::GetInstance().GetUndoCount();
    wxSkinCheckBox* check = panel->GetOverlayCheck()->GetCheckBox();
    panel->GetOverlayCheck()->SetValue(true);
    Send(check, wxEVT_CHECKBOX, 1);
    Click(Button("Remove Texture"));
    EXPECT_EQ(StepsRecorded(), 2);
    EXPECT_EQ(UndoSingleton::GetInstance().GetUndoCount(), drillSteps);

    dialogs.answers = { Answer::Cancel };
    EXPECT_FALSE(CloseTool());
    EXPECT_EQ(CurrentToolId(), crv::code::FLAG_EDITOR_TOOL);
    dialogs.answers = { Answer::Cancel };
    Click(Button("New"));
    EXPECT_FALSE(panel->GetNameEntry().IsOpen());
    EXPECT_TRUE(panel->GetWorkingFlag().GetColourOverlay());

    // No reverts the edits, then New loads the template under an empty name.
    dialogs.answers = { Answer::No };
    Click(Button("New"));
    ASSERT_TRUE(panel->GetNameEntry().IsOpen());
    EXPECT_FALSE(panel->GetUndoStack().CanUndo());
    EXPECT_TRUE(panel->GetNameEntry().GetName().empty());
    Type(panel->GetNameEntry().GetNameField(), "Sunrise");
    Click(panel->GetNameEntry().GetAcceptButton());
    EXPECT_TRUE(wxFileExists(FlagPackage("Sunrise")));
    EXPECT_EQ(panel->GetFlagList()->GetStringSelection(), "Sunrise");
}

TEST_F(FlagEditorTest, ShapeAndTextureEditsAreUndoneWholeAndTheFrameMayCloseOverTheEditor)
{
    Flag& flag = panel->GetWorkingFlag();
    ASSERT_TRUE(flag.GetShapeImage().IsOk() && flag.GetTextureImage().IsOk());
    const wxImage shape = flag.GetShapeImage().Copy(), texture = flag.GetTextureImage().Copy();
    wxChoice* shapes = panel->GetShapeChoice();
    const int triangle = shapes->FindString("Triangle");
    ASSERT_NE(triangle, wxNOT_FOUND);
    shapes->SetSelection(triangle);
    Send(shapes, wxEVT_CHOICE, triangle);
    EXPECT_NE(0, memcmp(flag.GetShapeImage().GetData(), shape.GetData(), 3 * 64));

    Slide(panel->GetVerticalSlider(), 60);
    Click(Button("Remove Texture"));
    const unsigned char* white = flag.GetTextureImage().GetData();
    EXPECT_TRUE(white[0] == 255 && white[1] == 255 && white[2] == 255);
    EXPECT_FLOAT_EQ(flag.GetScaleY(), 1.0f);

    FrameCommand(crv::code::CMD_UNDO);
    EXPECT_EQ(0,
        memcmp(
            flag.GetTextureImage().GetData(), texture.GetData(), size_t(texture.GetWidth()) * texture.GetHeight() * 3));
    EXPECT_FLOAT_EQ(flag.GetScaleY(), 0.6f);
    FrameCommand(crv::code::CMD_UNDO);
    FrameCommand(crv::code::CMD_UNDO);
    EXPECT_EQ(
        0, memcmp(flag.GetShapeImage().GetData(), shape.GetData(), size_t(shape.GetWidth()) * shape.GetHeight() * 3));

    // The program may close while the editor is open; the editor goes with it.
    dialogs.answers = { Answer::No };
    frametest::CloseMainWindow(frame);
    frame = nullptr;
}

TEST_F(FlagEditorTest, HostileNamesAndPackagesWriteNothing)
{
    const wxArrayString before = FilesIn(crv::misc::GetFlagsDir(false));
    const wxString above = wxFileName(crv::misc::GetFlagsDir(false)).GetPath();
    const wxArrayString aboveBefore = FilesIn(above);
    Click(Button("Save As"));
    for (const char* bad : { "../x", "a/b", "..", "" }) {
        dialogs.messages.clear();
        Type(panel->GetNameEntry().GetNameField(), bad);
        panel->OnNewAccept();
        EXPECT_EQ(dialogs.messages.size(), 1u) << bad;
        EXPECT_TRUE(panel->GetNameEntry().IsOpen()) << bad;
    }
    Click(panel->GetNameEntry().GetCancelButton());

    const wxString elsewhere = OutsideFolder("outside-flags");
    {
        Flag crafted;
        ASSERT_TRUE(crafted.LoadFlag(wxFileName(FlagPackage("Flag1")), true));
        crafted.SetName("../x");
        ASSERT_TRUE(crafted.SaveFlag(wxFileName(elsewhere + "/crafted.flag")));
        crafted.Unload();
    }
    WriteBrokenCopies(FlagPackage("Flag1"), elsewhere, "flag");
    for (const char* file : { "crafted", "truncated", "garbage" }) {
        dialogs.messages.clear();
        dialogs.openPaths = { elsewhere + "/" + file + ".flag" };
        Click(Button("Import"));
        EXPECT_EQ(dialogs.messages.size(), 1u) << file;
        EXPECT_FALSE(dialogs.Told("Importing Flag Successful!")) << file;
        EXPECT_EQ(panel->GetWorkingFlag().GetName(), "Flag1") << file;
        EXPECT_TRUE(panel->GetWorkingFlag().IsLoaded()) << file;
    }
    EXPECT_EQ(FilesIn(crv::misc::GetFlagsDir(false)), before);
    EXPECT_EQ(FilesIn(above), aboveBefore);

    dialogs.messages.clear();
    dialogs.openPaths = { FlagPackage("Flag1") };
    Click(Button("Import"));
    EXPECT_TRUE(dialogs.Told("That flag is already in the system."));
}

} // namespace
