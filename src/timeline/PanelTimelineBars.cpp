// The timeline pane's control column: the playback bar, the event tools bar and the captions of the count-event
// rows, their toggles, the volume slider and the focus pop-up. Buttons that carry a frame command's id have no
// handler here: their events rise to the main frame, which runs the command and answers their update requests.

#include "timeline/PanelTimeline.h"

#include "files/FileDialogs.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/Groups.h"
#include "model/PerformerFocus.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "platform/skin/wxSkinSlider.h"
#include "timeline/MyListBox.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineModel.h"
#include "timeline/UAChangeFocus.h"
#include "timeline/ZoomButton.h"
#include "undo/UndoSingleton.h"
#include "widgets/DrillMediaCtrl.h"
#include "widgets/myStaticText.h"
#include "widgets/myToggleButton.h"
#include "widgets/myToggleButton2State.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/minifram.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {

namespace code = crv::code;

constexpr int kBarWidth = 150;
constexpr int kExpandedHeight = 220;
constexpr int kCollapsedHeight = 76;

const wxSize kButtonSize(25, 18);

wxImage ReadImage(const wxString& path)
{
    // A missing file leaves the image empty, without a message.
    if (!wxFileName::FileExists(path))
        return wxImage();
    wxLogNull quiet;
    return wxImage(path, wxBITMAP_TYPE_ANY);
}

wxBitmap ReadBitmap(const wxString& path)
{
    const wxImage image = ReadImage(path);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

crv::TimelineModel& Model()
{
    return crv::TimelineModel::GetInstance();
}

void SetToggle(wxBitmapToggleButton* toggle, bool on)
{
    if (!toggle)
        return;
    toggle->SetValue(on);
    toggle->Refresh(true);
}

} // namespace

// --- Building ------------------------------------------------------------------------------------------------------

wxBitmapButton* PanelTimeline::prv_CreateBitmapButton(
    int id, const wxString& tooltip, const wxString& normal, const wxString& pressed, const wxString& hover)
{
    auto* button
        = new wxBitmapButton(this, id, wxBitmap(), wxDefaultPosition, kButtonSize, wxBU_AUTODRAW | wxBORDER_NONE);
    const wxBitmap label = ReadBitmap(normal);
    button->SetBitmapLabel(label);
    button->SetBitmapDisabled(label);
    button->SetBitmapPressed(ReadBitmap(pressed));
    button->SetBitmapCurrent(ReadBitmap(hover));
    button->SetToolTip(wxGetTranslation(tooltip));
    return button;
}

myToggleButton* PanelTimeline::prv_CreateSkinnedToggle(int id, const wxString& tooltip, const wxString& basePath)
{
    auto* toggle = new myToggleButton(this, id, wxDefaultPosition, kButtonSize, wxBORDER_NONE);
    toggle->SetBitmapLabel(ReadBitmap(basePath + "_off.gif"));
    toggle->SetBitmapPosition(wxLEFT);
    toggle->SetBitmapPressed(ReadBitmap(basePath + "_over.gif"));
    toggle->SetBitmapCurrent(ReadBitmap(basePath + "_on.gif"));
    const wxBitmap disabled = ReadBitmap(basePath + "_disabled.gif");
    if (disabled.IsOk())
        toggle->SetBitmapDisabled(disabled);
    toggle->SetToolTip(wxGetTranslation(tooltip));
    return toggle;
}

wxSizer* PanelTimeline::prv_CreatePlaybackBar()
{
    const wxString P = "bitmaps/Playback/";
    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    m_goToStart = prv_CreateBitmapButton(
        code::CMD_FIRST_SET, "Go To Start", P + "FristSet_off.gif", P + "FristSet_over.gif", P + "FristSet_click.gif");
    m_previousSet = prv_CreateBitmapButton(
        code::CMD_PREVIOUS_SET, "Previous Set", P + "PrevSet_off.gif", P + "PrevSet_over.gif", P + "PrevSet_click.gif");
    m_playToggle = new myToggleButton2State(this, code::CMD_PLAY_RANGE, ReadBitmap(P + "PlayOff_off.gif"),
        wxDefaultPosition, wxSize(50, 18), wxBORDER_NONE, wxDefaultValidator, "toggleButton2State");
    m_playToggle->LoadStateImages(P + "PlayOn", P + "PlayOff");
    m_playToggle->SetValue(true);
    m_playToggle->SetToolTip(_("Play"));
    m_nextSet = prv_CreateBitmapButton(
        code::CMD_NEXT_SET, "Next Set", P + "NextSet_off.gif", P + "NextSet_over.gif", P + "NextSet_click.gif");
    m_goToEnd = prv_CreateBitmapButton(
        code::CMD_LAST_SET, "Go To End", P + "LastSet_off.gif", P + "LastSet_over.gif", P + "LastSet_click.gif");
    for (wxWindow* control :
        std::initializer_list<wxWindow*> { m_goToStart, m_previousSet, m_playToggle, m_nextSet, m_goToEnd })
        bar->Add(control, 0, 0, 0);
    return bar;
}

wxSizer* PanelTimeline::prv_CreateEventToolsBar()
{
    const wxString E = "bitmaps/EventTools/";
    auto* bar = new wxBoxSizer(wxVERTICAL);

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    m_tortoiseToggle = prv_CreateSkinnedToggle(code::CMD_TURTLE_SPEED, "Tortoise Speed", E + "Turtle");
    m_hareToggle = prv_CreateSkinnedToggle(code::CMD_BUNNY_SPEED, "Hare Speed", E + "Bunny");
    m_loopToggle = prv_CreateSkinnedToggle(code::CMD_LOOP, "Loop Playback", E + "Loop");
    m_adjustFollowingToggle
        = prv_CreateSkinnedToggle(kAdjustFollowingId, "Adjust all Following Sets", E + "AllignFollowing");
    m_adjustFollowingToggle->SetValue(true);
    m_snapToggle = prv_CreateSkinnedToggle(kSnapId, "Snap to Count Toggle", E + "Snap");
    m_lockToggle = prv_CreateSkinnedToggle(kLockId, "Lock Timeline", E + "LockSets");
    m_lockToggle->SetValue(!Model().IsTimelineUnlocked());
    m_loopToggle->SetValue(Model().IsLoopOn());
    m_snapToggle->SetValue(Model().GetSnapToCount());
    for (wxWindow* control : std::initializer_list<wxWindow*> {
             m_tortoiseToggle, m_hareToggle, m_loopToggle, m_adjustFollowingToggle, m_snapToggle, m_lockToggle })
        row1->Add(control, 0, 0, 0);

    // Created in this order, laid out as Prepend, Create, Add, Delete, Zoom, Primary.
    m_addSet = prv_CreateBitmapButton(
        code::CMD_ADD_SET, "Add a New Set", E + "AddSet_off.gif", E + "AddSet_over.gif", E + "AddSet_on.gif");
    m_prependSet = prv_CreateBitmapButton(
        code::CMD_PREPEND_SET, "Prepend a Set", E + "Prepend_off.gif", E + "Prepend_over.gif", E + "Prepend_on.gif");
    m_createSubset = prv_CreateBitmapButton(code::CMD_INSERT_SUBSET, "Create a Subset", E + "InsertSub_off.gif",
        E + "InsertSub_over.gif", E + "InsertSub_click.gif");
    m_deleteSet = prv_CreateBitmapButton(code::CMD_DELETE_SET, "Delete Set or Subset", E + "DeleteSet_off.gif",
        E + "DeleteSet_over.gif", E + "DeleteSet_click.gif");
    auto* zoom = new ZoomButton(
        this, wxID_ANY, wxDefaultPosition, kButtonSize, wxBU_AUTODRAW | wxBORDER_NONE, wxDefaultValidator, "button");
    const wxBitmap zoomLabel = ReadBitmap(E + "Zoom_off.gif");
    zoom->SetBitmapLabel(zoomLabel);
    zoom->SetBitmapPressed(ReadBitmap(E + "Zoom_over.gif"));
    zoom->SetBitmapCurrent(ReadBitmap(E + "Zoom_click.gif"));
    zoom->SetToolTip(_("L Zoom in, R Zoom out"));
    m_primaryToggle = prv_CreateSkinnedToggle(kPrimaryFocusId, "Primary Focus Toggle", E + "Primary");
    m_primaryToggle->SetValue(Model().IsFocusShown(0));
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* control :
        std::initializer_list<wxWindow*> { m_prependSet, m_createSubset, m_addSet, m_deleteSet, zoom, m_primaryToggle })
        row2->Add(control, 0, 0, 0);

    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    // The pane keeps its full height from the start, so the editor starts open (the toggle's false state).
    m_eventEditorToggle = new myToggleButton2State(this, kEventEditorId, ReadBitmap(E + "EventClose_off.gif"),
        wxDefaultPosition, kButtonSize, wxBORDER_NONE, wxDefaultValidator, "toggleButton2State");
    m_eventEditorToggle->LoadStateImages(E + "EventOpen", E + "EventClose");
    m_eventEditorToggle->SetValue(false);
    m_eventEditorToggle->SetToolTip(_("Expand for Event Editor"));
    m_metronomeToggle = prv_CreateSkinnedToggle(kMetronomeId, "Enable Metronome", E + "Metro");
    m_metronomeToggle->SetValue(Model().IsMetronomeOn());
    auto* volLeft = new wxStaticBitmap(
        this, wxID_ANY, ReadBitmap(E + "VolLeft.gif"), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    m_volume = new wxSkinSlider(this, wxID_ANY, 100, 0, 100, wxDefaultPosition, wxSize(69, 18),
        wxSL_HORIZONTAL | wxBORDER_NONE, "SliderVolume");
    m_volume->SetNormalImage(ReadImage(E + "VolBG.gif"));
    m_volume->SetPressedImage(ReadImage(E + "VolSlider_off.png"));
    m_volume->SetOverImage(ReadImage(E + "VolSlider_click.png"));
    m_volume->SetValue(100);
    auto* volRight = new wxStaticBitmap(
        this, wxID_ANY, ReadBitmap(E + "VolRight.gif"), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    m_secondaryToggle = prv_CreateSkinnedToggle(kSecondaryFocusId, "Secondary Focus Toggle", E + "Secondary");
    m_secondaryToggle->SetValue(Model().IsFocusShown(1));
    for (wxWindow* control : std::initializer_list<wxWindow*> {
             m_eventEditorToggle, m_metronomeToggle, volLeft, m_volume, volRight, m_secondaryToggle })
        row3->Add(control, 0, 0, 0);

    bar->Add(row1, 0, 0, 0);
    bar->Add(row2, 0, 0, 0);
    bar->Add(row3, 0, 0, 0);
    return bar;
}

void PanelTimeline::prv_CreateLayout()
{
    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    wxSizer* playbackBar = prv_CreatePlaybackBar();
    m_rightColumn = new wxBoxSizer(wxVERTICAL);
    wxSizer* eventTools = prv_CreateEventToolsBar();
    leftColumn->Add(playbackBar, 0, wxEXPAND, 0);
    leftColumn->Add(eventTools, 0, wxEXPAND, 0);
    leftColumn->AddSpacer(4);
    // In the order of the strip's count-event rows.
    const char* captions[] = { "Upper Body Facings", "Equipment Change", "Equipment Texture", "Instrument Events",
        "Marching Technique", "Uniform Change", "Lower Body Facing", "Lower Body Pose" };
    // Each label as wide as its text in the chosen language (the column grows to the longest); one row high.
    for (const char* caption : captions)
        leftColumn->Add(new myStaticText(this, wxID_ANY, wxGetTranslation(caption), wxDefaultPosition,
                            wxSize(-1, 18), wxALIGN_RIGHT, "rowLabel"),
            0, wxALIGN_RIGHT, 0);
    leftColumn->SetMinSize(kBarWidth, -1);
    m_rightColumn->Add(m_strip, 1, wxEXPAND, 0);
    mainSizer->Add(leftColumn, 0, 0, 0);
    mainSizer->Add(m_rightColumn, 1, wxEXPAND, 0);
    SetSizer(mainSizer, true);
    Layout();

    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleSpeed, this, code::CMD_TURTLE_SPEED);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleSpeed, this, code::CMD_BUNNY_SPEED);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleLoop, this, code::CMD_LOOP);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleAdjustFollowing, this, kAdjustFollowingId);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleSnap, this, kSnapId);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleLock, this, kLockId);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleFocusShown, this, kPrimaryFocusId);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleFocusShown, this, kSecondaryFocusId);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnToggleMetronome, this, kMetronomeId);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnExpandEventEditor, this, kEventEditorId);
    Bind(wxEVT_TOGGLEBUTTON, &PanelTimeline::prv_OnPlayToggle, this, code::CMD_PLAY_RANGE);
    Bind(wxEVT_BUTTON, &PanelTimeline::prv_OnFocusButton, this, PerformerFocus::kPrimaryButton);
    Bind(wxEVT_BUTTON, &PanelTimeline::prv_OnFocusButton, this, PerformerFocus::kSecondaryButton);
    Bind(wxEVT_LISTBOX, &PanelTimeline::prv_OnListBoxFocus, this);
    m_volume->Bind(wxEVT_SLIDER, &PanelTimeline::prv_OnVolume, this);
    for (int id : { code::CMD_FIRST_SET, code::CMD_LAST_SET, code::CMD_NEXT_SET, code::CMD_PREVIOUS_SET,
             code::CMD_TURTLE_SPEED, code::CMD_BUNNY_SPEED, kAdjustFollowingId, kSnapId, kLockId, code::CMD_ADD_SET,
             code::CMD_INSERT_SUBSET, code::CMD_PREPEND_SET, code::CMD_DELETE_SET })
        Bind(wxEVT_UPDATE_UI, &PanelTimeline::prv_OnUpdateWhilePlaying, this, id);
}

// --- Toggles -------------------------------------------------------------------------------------------------------

void PanelTimeline::prv_ReturnFocus(wxCommandEvent& event)
{
    auto* toggle = wxDynamicCast(event.GetEventObject(), wxBitmapToggleButton);
    if (!toggle || wxWindow::FindFocus() != toggle)
        return;
    wxWindow* parent = toggle->GetParent();
    if (wxWindow* frame = parent ? parent->GetParent() : nullptr)
        frame->SetFocus();
}

void PanelTimeline::prv_OnToggleSpeed(wxCommandEvent& event)
{
    const bool tortoise = event.GetId() == code::CMD_TURTLE_SPEED;
    myToggleButton* clicked = tortoise ? m_tortoiseToggle : m_hareToggle;
    myToggleButton* other = tortoise ? m_hareToggle : m_tortoiseToggle;
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    if (clicked->GetValue()) {
        performers.SetPlaybackSpeed(tortoise ? 1 : 2);
        SetToggle(other, false);
    } else {
        performers.SetPlaybackSpeed(0);
    }
    prv_ReturnFocus(event);
}

void PanelTimeline::prv_OnToggleLoop(wxCommandEvent& event)
{
    Model().SetLoop(!Model().IsLoopOn());
    prv_ReturnFocus(event);
}

void PanelTimeline::prv_OnToggleAdjustFollowing(wxCommandEvent& event)
{
    prv_ReturnFocus(event);
}

void PanelTimeline::prv_OnToggleSnap(wxCommandEvent& event)
{
    const bool on = !Model().GetSnapToCount();
    Model().SetSnapToCount(on);
    // Flags dragged in snap mode always take the following sets along.
    if (on)
        SetToggle(m_adjustFollowingToggle, true);
    m_adjustFollowingToggle->Enable(!on);
    SetToggle(m_snapToggle, on);
    prv_ReturnFocus(event);
}

void PanelTimeline::prv_OnToggleLock(wxCommandEvent& event)
{
    Model().LockTimeline(Model().IsTimelineUnlocked());
    prv_ReturnFocus(event);
}

void PanelTimeline::prv_OnToggleFocusShown(wxCommandEvent& event)
{
    const int index = event.GetId() == kPrimaryFocusId ? 0 : 1;
    Model().SetFocusShown(index, !Model().IsFocusShown(index));
    prv_ReturnFocus(event);
    if (auto* frame = dynamic_cast<DrillFrame*>(GetParent()))
        frame->RefreshViews();
}

void PanelTimeline::prv_OnToggleMetronome(wxCommandEvent& event)
{
    const bool on = !Model().IsMetronomeOn();
    Model().SetMetronomeOn(on);
    SetToggle(m_metronomeToggle, on);
    prv_ReturnFocus(event);
}

void PanelTimeline::prv_OnExpandEventEditor(wxCommandEvent&)
{
    // The click has already flipped the toggle's state: false opens the editor, true closes it.
    const int height = m_eventEditorToggle->GetState() ? kCollapsedHeight : kExpandedHeight;
    auto* frame = dynamic_cast<DrillFrame*>(GetParent());
    if (!frame)
        return;
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(this);
    if (pane.IsOk())
        // A fixed dock takes its height from its panes' best size: the minimum alone leaves it as it was.
        pane.MinSize(pane.min_size.x, height).BestSize(pane.best_size.x, height);
    SetMinSize(wxSize(GetMinSize().x, height));
    m_strip->SetInitialSize(wxSize(-1, height));
    if (height == kExpandedHeight)
        Refresh(false);
    frame->GetAuiManager().Update();
    frame->RelayoutPanes();
}

void PanelTimeline::prv_OnPlayToggle(wxCommandEvent& event)
{
    // The frame runs the command; the toggle then shows whether playback really runs (a busy tool refuses it).
    event.Skip();
    CallAfter([this] { m_playToggle->SetValue(!PerformerListSingleton::GetInstance().IsPlaying()); });
}

void PanelTimeline::prv_OnUpdateWhilePlaying(wxUpdateUIEvent& event)
{
    // While the drill plays these stay disabled, whatever the frame's rules would answer.
    if (!PerformerListSingleton::GetInstance().IsPlaying()) {
        event.Skip();
        return;
    }
    if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow); window && window->IsEnabled())
        event.Enable(false);
}

void PanelTimeline::prv_OnVolume(wxCommandEvent& event)
{
    DrillMediaCtrl* player = DrillMediaCtrl::Existing();
    if (player && player->IsLoaded())
        player->SetVolume(event.GetInt() / 100.0);
}

bool PanelTimeline::IsAdjustFollowing() const
{
    return m_adjustFollowingToggle && m_adjustFollowingToggle->GetValue();
}

void PanelTimeline::SetAdjustFollowing(bool on)
{
    SetToggle(m_adjustFollowingToggle, on);
}

// --- View hooks ----------------------------------------------------------------------------------------------------

void PanelTimeline::TogglesChanged()
{
    SetToggle(m_loopToggle, Model().IsLoopOn());
    SetToggle(m_lockToggle, !Model().IsTimelineUnlocked());
}

void PanelTimeline::OnPlaybackStarted()
{
    m_playToggle->SetValue(false);
    Model().LockTimeline(true);
    m_strip->Refresh(false);
    m_strip->Update();
    EnableControls(false);
}

void PanelTimeline::OnPlaybackStopped()
{
    m_playToggle->SetValue(true);
    EnableControls(true);
}

void PanelTimeline::SetSpeedToggles(int which)
{
    SetToggle(m_tortoiseToggle, which == 0);
    SetToggle(m_hareToggle, which == 1);
}

void PanelTimeline::EnableControls(bool enable)
{
    for (wxWindow* control : std::initializer_list<wxWindow*> { m_goToStart, m_goToEnd, m_nextSet, m_previousSet,
             m_tortoiseToggle, m_hareToggle, m_adjustFollowingToggle, m_snapToggle, m_lockToggle, m_addSet,
             m_createSubset, m_prependSet, m_deleteSet })
        control->Enable(enable);
}

bool PanelTimeline::LoadMusic(const wxString& path)
{
    DrillMediaCtrl* player = DrillMediaCtrl::Existing();
    if (player && player->Load(path))
        return true;
    const wxString text = wxString::Format(
        "%s \"%s\"\n%s", _("Warning: the file"), wxFileName(path).GetFullName(), _("Cannot be opened."));
    wxLogError("PanelTimeline::Load: %s", text);
    crv::FileDialogs::Get().ShowMessage(text, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString());
    return false;
}

// --- Focus pop-up --------------------------------------------------------------------------------------------------

void PanelTimeline::prv_OnFocusButton(wxCommandEvent& event)
{
    OpenFocusPopup(event.GetId(), static_cast<PerformerFocus*>(event.GetClientData()));
}

void PanelTimeline::OpenFocusPopup(int id, PerformerFocus* focus)
{
    // The record names its subset only by where it lives: find its place in the drill.
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    int set = 1;
    int subset = 0;
    bool found = false;
    for (;;) {
        if (Subset* candidate = sets.GetSubset(set, subset); candidate && &candidate->GetFocus() == focus) {
            found = true;
            break;
        }
        int nextSet = set;
        int nextSubset = subset;
        if (!sets.GetNextSubset(set, subset, nextSet, nextSubset))
            break;
        set = nextSet;
        subset = nextSubset;
    }
    if (!found)
        return;
    if (m_focusPopup)
        m_focusPopup->Destroy();
    m_focusSet = set;
    m_focusSubset = subset;

    const wxPoint at = m_strip->ClientToScreen(wxPoint(focus->GetHighlightLeft(), 54)) - wxPoint(0, 200);
    auto* popup = new wxMiniFrame(this, wxID_ANY, wxString(), at, wxSize(150, 200), wxSTAY_ON_TOP, wxString("frame"));
    m_focusPopup = popup;
    popup->Bind(wxEVT_DESTROY, [this, popup](wxWindowDestroyEvent& destroyed) {
        destroyed.Skip();
        if (destroyed.GetEventObject() == popup && m_focusPopup == popup)
            m_focusPopup = nullptr;
    });
    popup->Bind(wxEVT_CLOSE_WINDOW, [popup](wxCloseEvent&) { popup->Destroy(); });
    auto* list = new MyListBox(popup, id, wxDefaultPosition, wxSize(148, 198), wxArrayString(), 0, "listBox");
    list->Append(_("None"));
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    if (std::unique_ptr<Groups> instruments = performers.GetInstrumentGroups())
        for (int i = 0; i < instruments->GetSize(); ++i)
            list->Append(wxString::FromUTF8(instruments->GetGroupAt(i)->GetName()));
    performers.AddSubsetGroups();
    const Groups& groups = performers.GetGroups();
    for (int i = 0; i < groups.GetSize(); ++i) {
        const std::string name = groups.GetGroupAt(i)->GetName();
        // The program's own working groups are never offered.
        if (name != "COPY" && name != "SELECTION2")
            list->Append(wxString::FromUTF8(name));
    }
    performers.RemoveSubsetGroups();
    // The current name starts selected: the list box selects a row when it takes the focus, and that must not
    // count as a choice.
    const std::string& current
        = id == PerformerFocus::kPrimaryButton ? focus->GetPrimaryName() : focus->GetSecondaryName();
    const int currentRow = list->FindString(wxString::FromUTF8(current), true);
    list->SetSelection(currentRow == wxNOT_FOUND ? 0 : currentRow);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(list, 1, wxEXPAND);
    popup->SetSizer(sizer);
    popup->Show();
    wxLogStatus("PanelTimeline::OnFocus1 SetFocus()");
    list->SetFocus();
}

void PanelTimeline::prv_OnListBoxFocus(wxCommandEvent& event)
{
    // The list box's own selection of the current name when it takes the focus is no choice.
    if (!ChooseFocus(event.GetId(), event.GetString()))
        return;
    // The list box's first focus loss is used up here, so taking the focus away closes the pop-up at once.
    if (auto* list = dynamic_cast<MyListBox*>(event.GetEventObject())) {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, list->GetId());
        lost.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(lost);
    }
    wxLogStatus("PanelTimeline::OnListBoxFocus SetFocus()");
    SetFocus();
}

bool PanelTimeline::ChooseFocus(int id, const wxString& name)
{
    Subset* subset = DrillSetListSingleton::GetInstance().GetSubset(m_focusSet, m_focusSubset);
    if (!subset)
        return false;
    PerformerFocus chosen = subset->GetFocus();
    chosen.SetFocusName(id, name.ToStdString(wxConvUTF8));
    if (chosen == subset->GetFocus())
        return false;
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAChangeFocus>(m_focusSet, m_focusSubset));
    subset->GetFocus().SetFocusName(id, name.ToStdString(wxConvUTF8));
    Model().UpdateToCurrentPosition();
    RefreshStrip(false);
    return true;
}
