// The command table's View and Help menus, its keyboard-only commands (zoom, counts, playback, selection mode,
// camera presets) and the toggles of the toggle tool bar, with their handlers; also the deletion of performers.

#include "frame/DrillFrame.h"

#include "app/CameraView.h"
#include "app/Corvanta.h"
#include "app/DialogAbout.h"
#include "app/DialogCredits.h"
#include "app/DisplaySettings.h"
#include "app/FixedViewpoints.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "foundation/MessageBox.h"
#include "frame/FrameCommand.h"
#include "frame/PanelMain.h"
#include "frame/ToggleToolbar.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"
#include "undo/UndoSingleton.h"

#include <wx/accel.h>
#include <wx/log.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

namespace code = crv::code;
using crv::Answer;
using crv::FrameCommand;
using crv::MenuState;

namespace {

using Event = wxCommandEvent;

DisplaySettings& View()
{
    return GlobalSettings::GetCurrentDisplaySettings();
}

PerformerListSingleton& Performers()
{
    return PerformerListSingleton::GetInstance();
}

void RedrawView(DrillFrame& frame)
{
    if (PanelMain* panel = frame.GetPanelMain())
        panel->RefreshView();
}

// View.
void OnViewMode(DrillFrame& frame, Event& event)
{
    frame.SetViewMode(event.GetId(), true);
}

Answer IsViewMode(const MenuState& s)
{
    const PanelMain* panel = s.frame.GetPanelMain();
    return panel ? Answer(panel->GetDisplayMode() == s.id) : std::nullopt;
}

FrameCommand ViewMode(int mode, const char* text, const char* appended, const char* help)
{
    return crv::RadioItem(mode, text, appended, help).Does(OnViewMode).CheckedWhen(IsViewMode).FromToggle();
}

// Help.
void OnOnlineHelp(DrillFrame&, Event&)
{
    const wxString address = Corvanta::GetBuildConfigValue("HELP_URL");
    // Only a web address is handed to the browser: a configured value never becomes a local command or file.
    if (!address.StartsWith("https://") && !address.StartsWith("http://")) {
        wxLogMessage("DrillFrame::OnOnlineHelp: no online help address is configured.");
        crv::FileDialogs::Get().ShowMessage(
            _("No online help address is configured for this installation."), _("Corvanta"));
        return;
    }
    if (!wxLaunchDefaultBrowser(address))
        wxLogWarning("DrillFrame::OnOnlineHelp: the web browser could not be started.");
}

// Keys.
void Zoom(DrillFrame& frame, int steps)
{
    if (PanelMain* panel = frame.GetPanelMain())
        panel->Zoom(steps);
}

void StepCount(DrillFrame& frame, bool next)
{
    if (next)
        DrillSetListSingleton::GetInstance().NextCount();
    else
        DrillSetListSingleton::GetInstance().PreviousCount();
    frame.RefreshViews();
}

// Queued, so that it reaches the selection-mode command exactly as a click on the toggle tool bar would.
void OnSwapSelectionMode(DrillFrame& frame, Event&)
{
    const int mode = crv::ports::Tools().GetToolMode() == code::MODE_PERFORMER ? code::MODE_FORM : code::MODE_PERFORMER;
    wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, mode);
    toggle.SetEventObject(&frame);
    wxPostEvent(&frame, toggle);
}

// The fixed viewpoint of a preset command: 70, 78 and 79 share the overhead view.
const FixedViewpoint& FixedPreset(int id)
{
    const auto& fixed = crv::viewpoints::Fixed();
    if (id == code::CMD_CAMERA_HIGH)
        return fixed[crv::viewpoints::HIGH_PRESS_BOX];
    if (id == code::CMD_CAMERA_LOW)
        return fixed[crv::viewpoints::LOW_PRESS_BOX];
    return fixed[crv::viewpoints::OVERHEAD];
}

void OnCameraPreset(DrillFrame& frame, Event& event)
{
    const int id = event.GetId();
    CameraView place(FixedPreset(id).eye, FixedPreset(id).focus);
    if (id >= code::CMD_CAMERA_STORED_FIRST && id <= code::CMD_CAMERA_STORED_LAST)
        place = GlobalSettings::GetInstance()->GetCameraView(id - code::CMD_CAMERA_STORED_FIRST);

    PanelMain* panel = frame.GetPanelMain();
    const int mode = panel ? panel->GetDisplayMode() : code::VIEW_2D;
    if (id != code::CMD_CAMERA_2D && mode != code::VIEW_3D)
        frame.SetViewMode(code::VIEW_3D, true);
    else if (id == code::CMD_CAMERA_2D && mode != code::VIEW_2D)
        frame.SetViewMode(code::VIEW_2D, true);
    // Placed after the switch, which sets up the camera for its mode.
    if (panel)
        if (PanelMainFieldView* view = panel->GetFieldView()) {
            const VECTOR3 eye = place.GetPosition();
            const VECTOR3 focus = place.GetTarget();
            view->PlaceCamera(eye.x, eye.y, eye.z, focus.x, focus.y, focus.z);
        }
    frame.RefreshViews();
}

FrameCommand CameraPreset(int id, std::vector<crv::CommandKey> keys)
{
    return crv::Hidden(id).Does(OnCameraPreset).Keys(std::move(keys));
}

// Display toggles: each flips (or cycles) its value, shows the result on its toggle and redraws.
void ShowToggle(DrillFrame& frame, int id, bool pressed)
{
    if (ToggleToolbar* toggles = frame.GetToggleToolbar())
        toggles->SetToggle(id, pressed);
}

bool Flip(bool (DisplaySettings::*get)() const, void (DisplaySettings::*set)(bool))
{
    DisplaySettings& view = View();
    (view.*set)(!(view.*get)());
    return (view.*get)();
}

// A toggle row: the change answers whether the toggle now shows pressed; some redraw every view.
template <bool (*Change)(), bool RedrawAll = false> void Toggle(DrillFrame& frame, Event& event)
{
    ShowToggle(frame, event.GetId(), Change());
    if (RedrawAll)
        frame.RefreshViews();
    else
        RedrawView(frame);
}

template <bool (DisplaySettings::*Get)() const, void (DisplaySettings::*Set)(bool)> bool FlipView()
{
    return Flip(Get, Set);
}

bool CyclePerformerStyle()
{
    const int style = View().GetPerformerStyle();
    View().SetPerformerStyle(style == code::PERFORMER_STYLE_FULL ? code::PERFORMER_STYLE_MARQUEE
            : style == code::PERFORMER_STYLE_MARQUEE             ? code::PERFORMER_STYLE_SIMPLE
                                                                 : code::PERFORMER_STYLE_FULL);
    return View().GetPerformerStyle() == code::PERFORMER_STYLE_FULL;
}

bool FlipDrawPerformers()
{
    Performers().SetDrawPerformers(!Performers().GetDrawPerformers());
    return Performers().GetDrawPerformers();
}

bool FlipDrawProps()
{
    Performers().SetDrawProps(!Performers().GetDrawProps());
    return Performers().GetDrawProps();
}

bool FlipCanvasTextures()
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    settings->SetCanvasTextures(!settings->GetCanvasTextures());
    return settings->GetCanvasTextures();
}

bool FlipSnap()
{
    Gui* gui = Gui::GetInstance();
    gui->SetSnapOn(!gui->IsSnappingOn());
    return gui->IsSnappingOn();
}

void OnTogglePaperMode(DrillFrame& frame, Event& event)
{
    View().SetCanvasTextureType(View().GetCanvasTextureType() == code::CANVAS_TEXTURE_GRASS
            ? code::CANVAS_TEXTURE_PAPER
            : code::CANVAS_TEXTURE_GRASS);
    ShowToggle(frame, event.GetId(), View().GetCanvasTextureType() == code::CANVAS_TEXTURE_PAPER);
    frame.RefreshViews();
    crv::ports::Tools().UpdateToolDisplay();
}

void OnToggleFollowCam(DrillFrame& frame, Event& event)
{
    PerformerListSingleton& performers = Performers();
    const bool turningOn = !performers.IsFollowCam();
    if (turningOn)
        if (PerformerGroup* selection = performers.GetSelectionGroup(); selection && performers.GetSelectionCount() > 0)
            if (auto first = selection->GetPerformerAt(0))
                performers.SetFollowTarget(first->GetName());
    ShowToggle(frame, event.GetId(), performers.SetFollowCam(turningOn));
    if (PanelMain* panel = frame.GetPanelMain()) {
        if (PanelMainFieldView* view = panel->GetFieldView())
            view->NudgeCamera();
        panel->RefreshView();
    }
}

} // namespace

namespace crv {

CommandMenu ViewMenuCommands()
{
    return { "&View",
        {
            Submenu("View Mode",
                {
                    ViewMode(code::VIEW_2D, "2D", "\tF2", "View 2D Mode").CheckedAtStart(),
                    ViewMode(code::VIEW_3D, "3D", "\tF3", "View 3D Mode"),
                    ViewMode(code::VIEW_PRINT, "Print Layout", "\tF4", "View Print Layout"),
                }),
            // Checked when built, as the field model starts lit.
            CheckItem(code::CMD_LIGHTING, "Lighting", "\tCtrl-I", "Toggle Lighting")
                .Does([](DrillFrame& f, Event& e) {
                    Gui::GetInstance()->SetLightingType(e.IsChecked() ? code::LIGHTING_ON : code::LIGHTING_OFF);
                    f.RefreshViews();
                })
                .CheckedAtStart(),
        } };
}

CommandMenu HelpMenuCommands()
{
    return { "&Help",
        {
            Item(code::CMD_ABOUT, "&About", "", "About Corvanta").Does([](DrillFrame& f, Event&) {
                DialogAbout about(&f, code::CMD_ABOUT, _("About Corvanta"), wxDefaultPosition, wxSize(460, 228));
                about.ShowModal();
            }),
            Item(code::CMD_CREDITS, "Credits", "", "Corvanta Credits").Does([](DrillFrame& f, Event&) {
                DialogCredits credits(
                    &f, code::CMD_CREDITS, _("Corvanta Credits"), wxDefaultPosition, wxSize(600, 400));
                credits.ShowModal();
            }),
            Item(code::CMD_LOG_SET_DATA, "Log Set Data", "", "Save Set data to log file")
                .Does([](DrillFrame& f, Event&) {
                    Performers().ValidatePerformerSetData();
                    crv::misc::MessageBox(_("Logging Set Data Complete"), _("Corvanta"), wxOK | wxCENTRE, &f);
                }),
            Item(code::CMD_ONLINE_HELP, "&Online Help", "\tF1", "Go to online Help").Does(OnOnlineHelp),
        } };
}

// Keys that no menu item carries. Zoom in and out by 5, 3 and 1 steps (3 has no key).
CommandMenu KeyCommands()
{
    return { nullptr,
        {
            Hidden(code::CMD_ZOOM_IN_5)
                .Does([](DrillFrame& f, Event&) { Zoom(f, 5); })
                .Keys({ { wxACCEL_CTRL, '0' }, { wxACCEL_CTRL, ')' }, { wxACCEL_CTRL, WXK_NUMPAD0 } }),
            Hidden(code::CMD_ZOOM_IN_3).Does([](DrillFrame& f, Event&) { Zoom(f, 3); }),
            Hidden(code::CMD_ZOOM_IN_1)
                .Does([](DrillFrame& f, Event&) { Zoom(f, 1); })
                .Keys({ { wxACCEL_CTRL, '=' }, { wxACCEL_CTRL, '+' }, { wxACCEL_CTRL, WXK_NUMPAD_ADD } }),
            Hidden(code::CMD_ZOOM_OUT_5)
                .Does([](DrillFrame& f, Event&) { Zoom(f, -5); })
                .Keys({ { wxACCEL_CTRL, '9' }, { wxACCEL_CTRL, '(' }, { wxACCEL_CTRL, WXK_NUMPAD9 } }),
            Hidden(code::CMD_ZOOM_OUT_3).Does([](DrillFrame& f, Event&) { Zoom(f, -3); }),
            Hidden(code::CMD_ZOOM_OUT_1)
                .Does([](DrillFrame& f, Event&) { Zoom(f, -1); })
                .Keys({ { wxACCEL_CTRL, '-' }, { wxACCEL_CTRL, '_' }, { wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT } }),
            Hidden(code::CMD_NEXT_COUNT)
                .Does([](DrillFrame& f, Event&) { StepCount(f, true); })
                .Keys({ { wxACCEL_CTRL, WXK_RIGHT } }),
            Hidden(code::CMD_PREVIOUS_COUNT)
                .Does([](DrillFrame& f, Event&) { StepCount(f, false); })
                .Keys({ { wxACCEL_CTRL, WXK_LEFT } }),
            Hidden(code::CMD_PLAY_OR_STOP)
                .Does([](DrillFrame&, Event&) {
                    if (Performers().IsPlaying())
                        Performers().StopPlayback();
                    else
                        Performers().StartPlayback();
                })
                .Keys({ { wxACCEL_CTRL, WXK_SPACE } }),
            Hidden(code::CMD_SWAP_SELECTION_MODE).Does(OnSwapSelectionMode).Keys({ { wxACCEL_CTRL, WXK_TAB } }),
            CameraPreset(code::CMD_CAMERA_2D, { { wxACCEL_NORMAL, WXK_F5 } }),
            CameraPreset(code::CMD_CAMERA_HIGH, { { wxACCEL_NORMAL, WXK_F6 } }),
            CameraPreset(code::CMD_CAMERA_LOW, { { wxACCEL_NORMAL, WXK_F7 } }),
            CameraPreset(code::CMD_CAMERA_STORED_FIRST, { { wxACCEL_NORMAL, WXK_F8 } }),
            CameraPreset(code::CMD_CAMERA_STORED_FIRST + 1, { { wxACCEL_NORMAL, WXK_F9 } }),
            CameraPreset(code::CMD_CAMERA_STORED_FIRST + 2, { { wxACCEL_NORMAL, WXK_F10 } }),
            CameraPreset(code::CMD_CAMERA_STORED_FIRST + 3, { { wxACCEL_NORMAL, WXK_F11 } }),
            CameraPreset(code::CMD_CAMERA_STORED_LAST, { { wxACCEL_NORMAL, WXK_F12 } }),
            CameraPreset(code::CMD_CAMERA_TOP_3D, {}),
            CameraPreset(code::CMD_CAMERA_TOP_3D_ALT, {}),
        } };
}

// The toggle tool bar sends these as commands.
CommandMenu DisplayToggleCommands()
{
    using S = DisplaySettings;
    return { nullptr,
        {
            Hidden(code::CMD_TOGGLE_PATHS_TO).Does(Toggle<FlipView<&S::GetShowPathsTo, &S::SetShowPathsTo>>),
            Hidden(code::CMD_TOGGLE_PATHS_FROM).Does(Toggle<FlipView<&S::GetShowPathsFrom, &S::SetShowPathsFrom>>),
            Hidden(code::CMD_TOGGLE_GROUPS).Does(Toggle<FlipView<&S::GetShowGroups, &S::SetShowGroups>, true>),
            Hidden(code::CMD_TOGGLE_LABELS).Does(Toggle<FlipView<&S::GetShowLabels, &S::SetShowLabels>>),
            Hidden(code::CMD_TOGGLE_FORMS).Does(Toggle<FlipView<&S::GetShowForms, &S::SetShowForms>, true>),
            Hidden(code::CMD_TOGGLE_PERFORMER_STYLE).Does(Toggle<CyclePerformerStyle>),
            Hidden(code::CMD_TOGGLE_DRAW_PERFORMERS).Does(Toggle<FlipDrawPerformers>),
            Hidden(code::CMD_TOGGLE_PROPS).Does(Toggle<FlipDrawProps>),
            Hidden(code::CMD_TOGGLE_CANVAS_TEXTURES).Does(Toggle<FlipCanvasTextures>),
            Hidden(code::CMD_TOGGLE_PATH_COLOURS)
                .Does(Toggle<FlipView<&S::GetShowPathColours, &S::SetShowPathColours>>),
            Hidden(code::CMD_TOGGLE_PAPER_MODE).Does(OnTogglePaperMode),
            Hidden(code::CMD_TOGGLE_FOLLOW_CAM).Does(OnToggleFollowCam),
            Hidden(code::CMD_TOGGLE_ALL_PATHS).Does(Toggle<FlipView<&S::GetShowAllPaths, &S::SetShowAllPaths>>),
            Hidden(code::CMD_TOGGLE_SCENERY).Does(Toggle<FlipView<&S::GetShowScenery, &S::SetShowScenery>>),
            Hidden(code::CMD_TOGGLE_SNAP).Does(Toggle<FlipSnap>),
            Hidden(code::CMD_TOGGLE_GRID).Does(Toggle<FlipView<&S::GetShowGrid, &S::SetShowGrid>>),
        } };
}

} // namespace crv

void DrillFrame::DeleteSelectedPerformers()
{
    PerformerListSingleton& performers = Performers();
    if (performers.GetSelectionCount() == 0) {
        wxLogStatus("DrillFrame::DeleteSelectedPerformers: No selection.");
        return;
    }
    const wxString text = "Are you sure you want to delete these Performers?\nThis action cannot be undone.";
    if (crv::FileDialogs::Get().AskYesNo(text, _("Corvanta"), false) != crv::FileDialogs::Answer::Yes)
        return;
    if (m_panelMain)
        m_panelMain->ResetFieldViewPick();
    // A tool that will not close may still hold the performers: deleting them under it would leave it dangling.
    if (!crv::ports::Tools().SetTool(code::DEFAULT_TOOL)) {
        wxLogWarning(
            "DrillFrame::DeleteSelectedPerformers tool of type '%i' will not close.", crv::ports::Tools().GetToolId());
        return;
    }
    performers.DeleteSelectedPerformers();
    // No undo step takes the deletion back, and no older step may replay against the changed drill; it still
    // counts as unsaved work.
    UndoSingleton::GetInstance().Clear();
    UndoSingleton::GetInstance().MarkChanged();
    UpdateUndoRedoButtons();
    RefreshViews();
}
