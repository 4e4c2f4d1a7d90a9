#include "frame/FrameHooks.h"

#include "app/AdministrationSettings.h"
#include "app/AppHooks.h"
#include "app/GlobalSettings.h"
#include "app/SettingsHooks.h"
#include "field/Gui.h"
#include "files/FileHooks.h"
#include "foundation/MessageBox.h"
#include "foundation/ViewHooks.h"
#include "frame/DrillFrame.h"
#include "frame/FrameToolHooks.h"
#include "frame/PanelMain.h"
#include "model/ModelHooks.h"
#include "undo/UndoHooks.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <optional>

namespace {

class FrameAppHooks : public crv::AppHooks {
public:
    wxFrame* CreateMainFrame() override
    {
        return new DrillFrame(
            nullptr, wxID_ANY, _("Corvanta"), wxPoint(0, 0), wxSize(980, 750), wxDEFAULT_FRAME_STYLE | wxMAXIMIZE);
    }
    bool IsMainFrame(wxWindow* window) override { return dynamic_cast<DrillFrame*>(window) != nullptr; }
    void InitializeMainPanel(wxFrame* frame) override
    {
        if (auto* drillFrame = dynamic_cast<DrillFrame*>(frame))
            if (PanelMain* panel = drillFrame->GetPanelMain()) {
                panel->Initialize();
                if (PanelMainFieldView* view = panel->GetFieldView())
                    view->CentreOnField();
            }
    }
};

class FrameViewHooks : public crv::ViewHooks {
public:
    void RefreshViews() override
    {
        if (DrillFrame* frame = GetDrillFrame(); frame && !DrillFrame::IsClosing())
            frame->RefreshViews();
    }
    void UpdateToolDisplay() override { crv::FrameToolHooks::Get().UpdateToolDisplay(); }
    void RedrawPage() override
    {
        if (DrillFrame* frame = GetDrillFrame(); frame && frame->GetPanelMain())
            if (wxWindow* page = frame->GetPanelMain()->GetDrillPanel())
                page->Refresh(false);
    }
};

class FrameSettingsHooks : public crv::SettingsHooks {
public:
    void CreateSkyboxTextures() override
    {
        if (Gui* gui = Gui::GetInstance())
            gui->CreateSkyboxTextures();
    }
    void CreateField() override
    {
        if (Gui* gui = Gui::GetInstance())
            gui->CreateField();
    }
    void CreateGrid() override
    {
        if (Gui* gui = Gui::GetInstance())
            gui->CreateGrid();
    }
    int GetDisplayMode() override
    {
        DrillFrame* frame = GetDrillFrame();
        return frame && frame->GetPanelMain() ? frame->GetPanelMain()->GetDisplayMode() : 702;
    }
};

class FrameModelHooks : public crv::ModelHooks {
public:
    bool GetSkipHaltSubsets() override { return GlobalSettings::GetInstance()->GetSkipHaltSubsets(); }
    bool GetDotSheetColloquialStepSize() override { return GlobalSettings::GetInstance()->GetColloquialStepSize(); }
    bool IsToolBusy() override { return crv::FrameToolHooks::Get().IsToolBusy(); }
    void Beep() override { wxBell(); }
    void ShowMessage(const wxString& text, const wxString& caption) override
    {
        crv::misc::MessageBox(text, caption, wxOK | wxCENTRE | wxSTAY_ON_TOP | wxICON_WARNING, GetDrillFrame());
    }
};

class FrameUndoHooks : public crv::UndoHooks {
public:
    bool IsToolActive() override { return crv::FrameToolHooks::Get().IsToolActive(); }
    void SetDefaultTool() override { crv::FrameToolHooks::Get().SetTool(0); }
    // Structural edits go through the frame, which closes the current tool first and keeps the window frozen.
    void AddSetAt(int set) override
    {
        DrillFrame* frame = GetDrillFrame();
        std::optional<wxWindowUpdateLocker> freeze;
        if (frame)
            freeze.emplace(frame);
        crv::UndoHooks::AddSetAt(set);
    }
    void DeleteSet(int set, int subset, bool keepMusicTimes, bool moveCurrent) override
    {
        if (DrillFrame* frame = GetDrillFrame())
            frame->DeleteSet(set, subset, keepMusicTimes, moveCurrent);
        else
            crv::UndoHooks::DeleteSet(set, subset, keepMusicTimes, moveCurrent);
    }
    bool InsertSubsetAtCount(int set, int subset, int count) override
    {
        if (DrillFrame* frame = GetDrillFrame())
            return frame->InsertSubsetAtCount(set, subset, count);
        return crv::UndoHooks::InsertSubsetAtCount(set, subset, count);
    }
};

// The drill files' calls into the settings; the timeline, music and uniform calls keep their defaults until
// those subsystems register their own.
class FrameFileHooks : public crv::FileHooks {
public:
    void WriteGridNamesJson(wxJSONValue& root) override { GlobalSettings::GetInstance()->WriteGridNamesJson(root); }
    void ReadGridNamesJson(const wxJSONValue& names) override
    {
        GlobalSettings::GetInstance()->ReadGridNamesJson(names);
    }
    void SetLastOpenedDrill(const wxString& path) override
    {
        GlobalSettings::GetInstance()->GetAdministrationSettings()->SetLastOpenedDrill(path);
    }
    void SaveSettings() override { GlobalSettings::GetInstance()->Save(); }
};

} // namespace

namespace crv {

void RegisterFrameHooks()
{
    static FrameAppHooks app;
    static FrameViewHooks view;
    static FrameSettingsHooks settings;
    static FrameModelHooks model;
    static FrameUndoHooks undo;
    static FrameFileHooks files;
    AppHooks::Register(&app);
    ViewHooks::Register(&view);
    SettingsHooks::Register(&settings);
    ModelHooks::Register(&model);
    UndoHooks::Register(&undo);
    FileHooks::Register(&files);
}

} // namespace crv
