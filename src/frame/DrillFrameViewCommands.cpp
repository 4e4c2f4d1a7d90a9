// The main frame's display toggles, lighting, camera presets and the deletion of performers.

#include "frame/DrillFrame.h"

#include "app/CameraView.h"
#include "app/Corvanta.h"
#include "app/DialogAbout.h"
#include "app/DialogCredits.h"
#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "files/DialogExport.h"
#include "files/FileDialogs.h"
#include "frame/PanelMain.h"
#include "frame/ToggleToolbar.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/ToolsPort.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

namespace {

constexpr int kFullPerformer = 40;
constexpr int kPaperTexture = 41;
constexpr int kGrassTexture = 40;

DisplaySettings& View()
{
    return GlobalSettings::GetCurrentDisplaySettings();
}

PerformerListSingleton& Performers()
{
    return PerformerListSingleton::GetInstance();
}

// A display toggle: flips (or cycles) its value and answers whether the toggle now shows pressed.
struct DisplayToggle {
    int id;
    bool (*apply)();
    bool fullRefresh;
};

bool Flip(bool (DisplaySettings::*get)() const, void (DisplaySettings::*set)(bool))
{
    DisplaySettings& view = View();
    (view.*set)(!(view.*get)());
    return (view.*get)();
}

const DisplayToggle kDisplayToggles[] = {
    { 320, [] { return Flip(&DisplaySettings::GetShowPathsTo, &DisplaySettings::SetShowPathsTo); }, false },
    { 321, [] { return Flip(&DisplaySettings::GetShowPathsFrom, &DisplaySettings::SetShowPathsFrom); }, false },
    { 322, [] { return Flip(&DisplaySettings::GetShowGroups, &DisplaySettings::SetShowGroups); }, true },
    { 323, [] { return Flip(&DisplaySettings::GetShowLabels, &DisplaySettings::SetShowLabels); }, false },
    { 325, [] { return Flip(&DisplaySettings::GetShowForms, &DisplaySettings::SetShowForms); }, true },
    { 327,
        [] {
            const int style = View().GetPerformerStyle();
            View().SetPerformerStyle(style == 40 ? 42 : style == 42 ? 41 : 40);
            return View().GetPerformerStyle() == kFullPerformer;
        },
        false },
    { 342,
        [] {
            Performers().SetDrawPerformers(!Performers().GetDrawPerformers());
            return Performers().GetDrawPerformers();
        },
        false },
    { 343,
        [] {
            Performers().SetDrawProps(!Performers().GetDrawProps());
            return Performers().GetDrawProps();
        },
        false },
    { 345,
        [] {
            GlobalSettings* settings = GlobalSettings::GetInstance();
            settings->SetCanvasTextures(!settings->GetCanvasTextures());
            return settings->GetCanvasTextures();
        },
        false },
    { 346, [] { return Flip(&DisplaySettings::GetShowPathColours, &DisplaySettings::SetShowPathColours); }, false },
    { 350,
        [] {
            View().SetCanvasTextureType(View().GetCanvasTextureType() == kGrassTexture ? kPaperTexture : kGrassTexture);
            return View().GetCanvasTextureType() == kPaperTexture;
        },
        true },
    { 352, [] { return Flip(&DisplaySettings::GetShowAllPaths, &DisplaySettings::SetShowAllPaths); }, false },
    { 353, [] { return Flip(&DisplaySettings::GetShowScenery, &DisplaySettings::SetShowScenery); }, false },
    { 354,
        [] {
            Gui* gui = Gui::GetInstance();
            gui->SetSnapOn(!gui->IsSnappingOn());
            return gui->IsSnappingOn();
        },
        false },
    { 400, [] { return Flip(&DisplaySettings::GetShowGrid, &DisplaySettings::SetShowGrid); }, false },
};

struct CameraPreset {
    int id;
    VECTOR3 eye;
};

// The presets other than the overhead view (0, -0.1, 21) that 70, 78 and 79 share.
const CameraPreset kFixedPresets[] = {
    { 71, VECTOR3(0.0f, -21.49f, 21.62f) },
    { 72, VECTOR3(0.0f, -15.71f, 14.14f) },
};

} // namespace

void DrillFrame::prv_BindViewCommands()
{
    for (const DisplayToggle& toggle : kDisplayToggles)
        Bind(
            wxEVT_MENU,
            [this, toggle](wxCommandEvent&) {
                const bool pressed = toggle.apply();
                if (m_toggleToolbar)
                    m_toggleToolbar->SetToggle(toggle.id, pressed);
                if (toggle.fullRefresh)
                    RefreshViews();
                else if (m_panelMain)
                    m_panelMain->RefreshView();
                if (toggle.id == 350)
                    crv::ports::Tools().UpdateToolDisplay();
            },
            toggle.id);
    Bind(wxEVT_MENU, &DrillFrame::prv_OnToggleFollowCam, this, 351);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& e) {
            Gui::GetInstance()->SetLightingType(e.IsChecked() ? 40 : 0);
            RefreshViews();
        },
        50);
    Bind(wxEVT_MENU, &DrillFrame::prv_OnCameraPreset, this, 70, 79);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { DeleteSelectedPerformers(); }, 312);

    // Help and the small dialogs of the File menu.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            DialogAbout about(this, 5014, _("About Corvanta"), wxDefaultPosition, wxSize(460, 228));
            about.ShowModal();
        },
        5014);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            DialogCredits credits(this, 16015, _("Corvanta Credits"), wxDefaultPosition, wxSize(600, 400));
            credits.ShowModal();
        },
        16015);
    Bind(wxEVT_MENU, &DrillFrame::prv_OnOnlineHelp, this, 5009);
    Bind(wxEVT_MENU, &DrillFrame::prv_OnPageSetup, this, 5012);
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            DialogExport::RunExportProduction(
                this, IsSaveNeeded(), [this] { return SaveCurrent(); }, m_show,
                [this](const wxString& drill) { return Load(drill, false, true); });
        },
        16010);
}

void DrillFrame::prv_OnOnlineHelp(wxCommandEvent&)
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

void DrillFrame::prv_OnPageSetup(wxCommandEvent&)
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    if (!m_pageSetupData)
        m_pageSetupData = std::make_unique<wxPageSetupDialogData>();
    m_pageSetupData->SetPrintData(settings->GetPrintData());
    wxPageSetupDialog dialog(this, m_pageSetupData.get());
    dialog.ShowModal();
    *m_pageSetupData = dialog.GetPageSetupDialogData();
    settings->SetPrintData(m_pageSetupData->GetPrintData(), false);
}

void DrillFrame::prv_OnToggleFollowCam(wxCommandEvent&)
{
    PerformerListSingleton& performers = Performers();
    const bool turningOn = !performers.IsFollowCam();
    if (turningOn)
        if (PerformerGroup* selection = performers.GetSelectionGroup(); selection && performers.GetSelectionCount() > 0)
            if (auto first = selection->GetPerformerAt(0))
                performers.SetFollowTarget(first->GetName());
    const bool now = performers.SetFollowCam(turningOn);
    if (m_toggleToolbar)
        m_toggleToolbar->SetToggle(351, now);
    if (m_panelMain) {
        if (PanelMainFieldView* view = m_panelMain->GetFieldView())
            view->NudgeCamera();
        m_panelMain->RefreshView();
    }
}

void DrillFrame::prv_OnCameraPreset(wxCommandEvent& event)
{
    const int id = event.GetId();
    CameraView place(VECTOR3(0.0f, -0.1f, 21.0f), VECTOR3(0.0f, 0.0f, 0.0f));
    for (const CameraPreset& preset : kFixedPresets)
        if (preset.id == id)
            place.SetPosition(preset.eye);
    if (id >= 73 && id <= 77)
        place = GlobalSettings::GetInstance()->GetCameraView(id - 73);

    const int mode = m_panelMain ? m_panelMain->GetDisplayMode() : VIEW_2D;
    if (id != 70 && mode != VIEW_3D)
        SetViewMode(VIEW_3D, true);
    else if (id == 70 && mode != VIEW_2D)
        SetViewMode(VIEW_2D, true);
    // Placed after the switch, which sets up the camera for its mode.
    if (m_panelMain)
        if (PanelMainFieldView* view = m_panelMain->GetFieldView()) {
            const VECTOR3 eye = place.GetPosition();
            const VECTOR3 focus = place.GetTarget();
            view->PlaceCamera(eye.x, eye.y, eye.z, focus.x, focus.y, focus.z);
        }
    RefreshViews();
}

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
    if (!crv::ports::Tools().SetTool(0)) {
        wxLogWarning(
            "DrillFrame::DeleteSelectedPerformers tool of type '%i' will not close.", crv::ports::Tools().GetToolId());
        return;
    }
    performers.DeleteSelectedPerformers();
    // No undo step takes the deletion back, yet it must count as unsaved work.
    UndoSingleton::GetInstance().MarkChanged();
    UpdateUndoRedoButtons();
    RefreshViews();
}
