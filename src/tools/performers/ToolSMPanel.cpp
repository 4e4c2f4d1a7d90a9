#include "tools/performers/ToolSMPanel.h"

#include "files/DrillDocument.h"
#include "files/FileDialogs.h"
#include "files/ProductionInfo.h"
#include "files/ShowFile.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "model/TimelinePort.h"
#include "tools/performers/EnsembleLoader.h"
#include "tools/performers/ShowManagerRules.h"
#include "tools/performers/ToolShowManager.h"
#include "undo/UndoSingleton.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/DrillMediaCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <initializer_list>

namespace sm = crv::showmanager;

namespace {

const char* const kDrillWildcard = "Drill Files (*.drl)|*.drl|All Files (*.*)|*.*";

// A tooltip or message of several lines: each piece translated on its own.
wxString Lines(std::initializer_list<const char*> pieces, const char* joint = "\n")
{
    wxString text;
    for (const char* piece : pieces)
        text << (text.empty() ? "" : joint) << (*piece ? wxGetTranslation(piece) : wxString());
    return text;
}

// Fills a field without raising its text-change handler, and leaves the caret alone when the text is unchanged
// (the rename refreshes the panel while the name is being typed).
void Fill(wxTextCtrl* field, const wxString& text)
{
    if (field->GetValue() != text)
        field->ChangeValue(text);
}

crv::FileDialogs& Dialogs()
{
    return crv::FileDialogs::Get();
}

} // namespace

ToolSMPanel::ToolSMPanel(wxWindow* parent, ToolShowManager* tool)
    : ToolPanel(parent, true)
    , m_tool(tool)
{
    m_busy = false;
    SetOwnerTool(tool);
    m_frame = dynamic_cast<DrillFrame*>(parent);
    if (!m_frame)
        m_frame = GetDrillFrame();
    m_show = &m_frame->GetShow();
    m_selected = m_show->GetCurrentSegmentIndex();
    prv_Build();
    LayoutSections();
    UpdateToolDisplay();

    m_startingSet->Bind(wxEVT_SPINCTRL, &ToolSMPanel::OnSpinStartingSet, this);
    m_list->Bind(wxEVT_LISTBOX, &ToolSMPanel::OnListBoxProduction, this);
    m_up->Bind(wxEVT_BUTTON, &ToolSMPanel::OnButtonMoveUp, this);
    m_down->Bind(wxEVT_BUTTON, &ToolSMPanel::OnButtonMoveDown, this);
    m_ensembleLoad->Bind(wxEVT_BUTTON, &ToolSMPanel::OnButtonEnsembleLoad, this);
    m_ensembleSave->Bind(wxEVT_BUTTON, &ToolSMPanel::OnButtonEnsembleSave, this);
    // Bound after the base panel's close handler, so that it is asked first: the base one destroys the panel.
    Bind(wxEVT_CLOSE_WINDOW, &ToolSMPanel::OnClose, this);
}

ToolSMPanel::~ToolSMPanel()
{
    m_startingSet->Unbind(wxEVT_SPINCTRL, &ToolSMPanel::OnSpinStartingSet, this);
    m_list->Unbind(wxEVT_LISTBOX, &ToolSMPanel::OnListBoxProduction, this);
    m_up->Unbind(wxEVT_BUTTON, &ToolSMPanel::OnButtonMoveUp, this);
    m_down->Unbind(wxEVT_BUTTON, &ToolSMPanel::OnButtonMoveDown, this);
    m_ensembleLoad->Unbind(wxEVT_BUTTON, &ToolSMPanel::OnButtonEnsembleLoad, this);
    m_ensembleSave->Unbind(wxEVT_BUTTON, &ToolSMPanel::OnButtonEnsembleSave, this);
    Unbind(wxEVT_CLOSE_WINDOW, &ToolSMPanel::OnClose, this);
}

void ToolSMPanel::prv_Build()
{
    auto label = [this](wxBoxSizer* section, const wxString& text) {
        section->Add(new myStaticText(this, wxID_ANY, text), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    };
    auto place = [](wxBoxSizer* section, wxWindow* window) {
        section->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
        return window;
    };
    auto readout = [this, &place](wxBoxSizer* section, const char* text, const char* tip) {
        auto* shown = new myStaticText(this, wxID_ANY, wxGetTranslation(text), wxDefaultPosition, wxSize(120, -1),
            wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
        shown->SetToolTip(wxGetTranslation(tip));
        place(section, shown);
        return shown;
    };
    auto field = [this, &place](wxBoxSizer* section, int id, const char* tip, long style = 0) {
        auto* text = new CrvTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(120, 20), style);
        if (tip)
            text->SetToolTip(wxGetTranslation(tip));
        place(section, text);
        return text;
    };
    auto full = [this, &place](wxBoxSizer* section, int id, const char* text, const wxString& tip) {
        auto* button = new myPropertiesButton(this, id, wxGetTranslation(text));
        button->SetToolTip(tip);
        place(section, button);
        return button;
    };
    auto half = [this](int id, const char* text, const char* tip) {
        auto* button = new myPropertiesButtonHalf(this, id, wxGetTranslation(text));
        if (tip)
            button->SetToolTip(wxGetTranslation(tip));
        return button;
    };
    auto pair = [](wxBoxSizer* section, wxWindow* a, wxWindow* b) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(a, 0, wxRIGHT, 2);
        row->Add(b, 0);
        section->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 4);
    };

    wxBoxSizer* show = GetFirstSection(_("Show"));
    label(show, _("Find .Crv File:"));
    m_findCrv = full(show, ID_FIND_CRV, "Find .Crv",
        Lines({ "Find a new .Crv file for this Show.",
            "This is useful if you have transferred drl files between computers ",
            "and need to link the drl file back with the corrisponding Crv file." }));
    label(show, _("Show Title:"));
    m_showTitle = field(show, ID_SHOW_TITLE, "Enter the name of your show here");
    label(show, _("Performing Unit:"));
    m_performingUnit = field(show, ID_PERFORMING_UNIT, "Which group is this being written for?");
    label(show, _("Notes:"));
    m_notes = new CrvTextCtrl(
        this, ID_NOTES, wxEmptyString, wxDefaultPosition, wxSize(120, 150), wxTE_MULTILINE | wxTE_WORDWRAP);
    place(show, m_notes);
    label(show, _("# of Productions in Show:"));
    m_count = readout(show, "1", "This shows how many productions there are in this show");
    label(show, _("Last Saved On:"));
    m_lastSaved = readout(show, "Never", "This Production was last saved on:");

    wxBoxSizer* order = GetSecondSection(_("Production Order"));
    label(order, _("Current Loaded Production:"));
    m_loaded = readout(order, "1", "This is the number of the currently loaded Production");
    label(order, Lines({ "Change the order of", "current productions:" }));
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(122, 120), 0, nullptr, wxLB_SINGLE);
    place(order, m_list);
    label(order, _("Move Selected Production:"));
    m_up = half(wxID_ANY, "Up", nullptr);
    place(order, m_up);
    m_down = half(wxID_ANY, "Down", nullptr);
    place(order, m_down);
    label(order, _("Load Production from File:"));
    m_loadProduction = half(ID_LOAD_PRODUCTION, "Load", nullptr);
    place(order, m_loadProduction);
    m_add = full(order, ID_ADD_PRODUCTION, "Add Production",
        Lines({ "Add a Production after current one.",
            "The final set of this Production becomes the first set of the new Production" }));
    m_addExternal = full(order, ID_ADD_EXTERNAL, "Add External Prod.",
        Lines({ "Add an existing production into this show.",
            "Use at your own risk.  Not all functions may work as expected." }));
    m_prefix = full(order, ID_PREFIX_PRODUCTION, "Prefix Production",
        Lines({ "Add a new Production before the current one.",
            "The last set of the new Production will be copied from the first set of current Production." }));
    m_delete = full(order, ID_DELETE_PRODUCTION, "Delete Production", _("Delete the current Production"));

    wxBoxSizer* production = GetThirdSection(_("Production"));
    label(production, _("Production Name:"));
    m_segmentName = field(production, ID_SEGMENT_NAME, "Edit the name of the current Production");
    label(production, _("Drill Writer:"));
    m_writer = field(production, ID_DRILL_WRITER, "Enter your name here");
    label(production, _("Starting Set:"));
    m_startingSet = new mySpinCtrl(
        this, ID_STARTING_SET, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS, 0, 1000, 1);
    m_startingSet->SetToolTip(_("Set the number of the first set.  All sets will count up from here."));
    place(production, m_startingSet);
    label(production, Lines({ "Ensemble:", "(Performer Metadata)" }));
    m_ensembleLoad = half(wxID_ANY, "Load", "Load existing ensemble data to replace all current performers");
    m_ensembleSave = half(wxID_ANY, "Save", "Save the current ensemble (performer metadata).");
    pair(production, m_ensembleLoad, m_ensembleSave);
    label(production, _("Music:"));
    m_music = field(production, ID_MUSIC, "The music file you currently have open", wxTE_READONLY);
    m_musicLoad = half(ID_MUSIC_LOAD, "Load", "Load a new piece of music to go with this Production");
    m_musicClear = half(ID_MUSIC_CLEAR, "Clear", "Clear the current music selection");
    pair(production, m_musicLoad, m_musicClear);
    m_updateFirst = full(production, ID_UPDATE_FIRST_SET, "Update First Set",
        Lines({ "Copy last set of previous Production", "and paste it into the first set of current Production" }));
    m_updateLast = full(production, ID_UPDATE_LAST_SET, "Update Last Set",
        Lines({ "Copy first set of next Production", "and paste it into the last set of current Production" }));
}

wxWindow* ToolSMPanel::GetControl(int id) const
{
    for (wxWindow* control : std::initializer_list<wxWindow*> { m_showTitle, m_performingUnit, m_notes,
             m_loadProduction, m_segmentName, m_writer, m_startingSet, m_music, m_musicLoad, m_musicClear, m_add,
             m_addExternal, m_prefix, m_delete, m_updateFirst, m_updateLast, m_findCrv })
        if (control && control->GetId() == id)
            return control;
    return nullptr;
}

void ToolSMPanel::UpdateToolDisplay()
{
    if (m_tool && m_tool->IsLoadingProduction())
        return;
    const wxWindowUpdateLocker freeze(this);
    const ProductionSegment* segment = m_show->GetSegment(m_selected);
    if (!segment) {
        wxLogError("ToolSMPanel::UpdateToolDisplay segment not found.");
        return;
    }
    const sm::Enables enables = sm::ComputeEnables(*m_show, m_selected);
    for (wxWindow* control : std::initializer_list<wxWindow*> {
             m_segmentName, m_writer, m_startingSet, m_musicLoad, m_musicClear, m_updateFirst, m_updateLast })
        control->Enable(enables.loadedSelected);
    Fill(m_showTitle, m_show->GetName());
    Fill(m_performingUnit, m_show->GetEnsemble());
    Fill(m_notes, m_show->GetNotes());
    m_count->SetLabel(wxString::Format("%d", m_show->GetSegmentCount()));
    m_lastSaved->SetLabel(sm::SaveDateText(m_show->GetSaveDate()));
    m_loaded->SetLabel(wxString::Format("%d", m_show->GetCurrentSegmentIndex() + 1));
    m_loadProduction->Enable(enables.load);
    PopulateProductionListBox();
    m_up->Enable(enables.up);
    m_down->Enable(enables.down);
    m_delete->Enable(enables.remove);
    Fill(m_segmentName, segment->GetTitle());
    Fill(m_writer, segment->GetWriter());
    m_startingSet->SetValue(segment->GetStartingSet());
    Fill(m_music, sm::MusicFileName(segment->GetMusicPath()));
    m_updateLast->Enable(enables.updateLast);
    m_updateFirst->Enable(enables.updateFirst);
    Refresh(false);
}

void ToolSMPanel::PopulateProductionListBox()
{
    m_list->Clear();
    for (int i = 0; i < m_show->GetSegmentCount(); ++i)
        m_list->Append(sm::ListItem(i, m_show->GetSegment(i)->GetTitle()));
    if (m_selected >= 0 && m_selected < static_cast<int>(m_list->GetCount()))
        m_list->SetSelection(m_selected);
}

void ToolSMPanel::OnShowTitle(wxCommandEvent&)
{
    m_show->SetName(m_showTitle->GetValue());
}

void ToolSMPanel::OnPerformingUnit(wxCommandEvent&)
{
    m_show->SetEnsemble(m_performingUnit->GetValue());
}

void ToolSMPanel::OnShowNotes(wxCommandEvent&)
{
    m_show->SetNotes(m_notes->GetValue());
}

void ToolSMPanel::OnDrillWriter(wxCommandEvent&)
{
    if (ProductionSegment* segment = m_show->GetSegment(m_selected))
        segment->SetWriter(m_writer->GetValue());
}

void ToolSMPanel::OnSegmentName(wxCommandEvent&)
{
    if (!m_show->SetSegmentTitle(m_segmentName->GetValue(), m_selected)) {
        wxLogWarning("ToolSMPanel::OnSegmentName - Setting segment title faild.");
        return;
    }
    UpdateToolDisplay();
}

void ToolSMPanel::OnListBoxProduction(wxCommandEvent& event)
{
    m_selected = event.GetSelection();
    UpdateToolDisplay();
}

void ToolSMPanel::OnButtonMoveUp(wxCommandEvent&)
{
    if (m_show->MoveSegmentUp(m_list->GetSelection()))
        --m_selected;
    UpdateToolDisplay();
}

void ToolSMPanel::OnButtonMoveDown(wxCommandEvent&)
{
    if (m_show->MoveSegmentDown(m_list->GetSelection()))
        ++m_selected;
    UpdateToolDisplay();
}

void ToolSMPanel::OnButtonLoadProduction(wxCommandEvent&)
{
    OpenSelectedProduction();
}

void ToolSMPanel::OnButtonAddProduction(wxCommandEvent&)
{
    m_selected = sm::AddProductionAfter(*m_show, m_selected);
    sm::NameNewProduction(*m_show, m_selected);
    OpenSelectedProduction();
    UpdateToolDisplay();
}

void ToolSMPanel::OnButtonPrefixProduction(wxCommandEvent&)
{
    m_selected = sm::PrefixProductionBefore(*m_show, m_selected);
    sm::NameNewProduction(*m_show, m_selected);
    OpenSelectedProduction();
    UpdateToolDisplay();
}

void ToolSMPanel::OnAddExternalProduction(wxCommandEvent&)
{
    if (!m_frame->AskToSaveChanges())
        return;
    LoadExternalProduction();
    m_frame->RefreshViews();
}

void ToolSMPanel::OnButtonDeleteProduction(wxCommandEvent&)
{
    if (m_show->GetSegmentCount() <= 1)
        return;
    const bool wasLoaded = m_selected == m_show->GetCurrentSegmentIndex();
    // The unsaved work of the loaded production is asked about while the show still names its own file: once it
    // is removed the current production is the first one, and a save would overwrite that one's drill.
    if (wasLoaded && !m_frame->AskToSaveChanges())
        return;
    m_show->RemoveSegment(m_selected);
    if (wasLoaded) {
        m_selected = 0;
        // The drill on screen belongs to no production when the first one was not opened: a save must ask
        // for a file of its own.
        if (!OpenSelectedProduction(false))
            m_frame->SetHasFile(false);
    } else if (m_selected >= m_show->GetSegmentCount()) {
        --m_selected;
    }
    UpdateToolDisplay();
}

void ToolSMPanel::OnSpinStartingSet(wxSpinEvent&)
{
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    sets.SetStartingSet(m_startingSet->GetValue());
    sets.SetCurrentSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount());
}

void ToolSMPanel::OnButtonEnsembleLoad(wxCommandEvent&)
{
    EnsembleLoader loader("ToolSMPanel::OnButtonEnsembleLoad: ");
    if (!loader.RefuseWhilePerformersExist(this))
        loader.Load();
}

void ToolSMPanel::OnButtonEnsembleSave(wxCommandEvent&)
{
    m_frame->SaveEnsemble();
}

void ToolSMPanel::OnButtonMusicLoad(wxCommandEvent&)
{
    PerformerListSingleton::GetInstance().StopPlayback();
    const std::optional<wxString> path = Dialogs().AskOpenPath(
        _("Choose a file to open"), crv::misc::GetMusicDir(true), _("MP3 (*.mp3)|*.mp3|All Files (*.*)|*.*"));
    // The frame stores the music in the current production, and tells the user when the player refuses it.
    if (path)
        m_frame->LoadMusic(*path);
    UpdateToolDisplay();
}

void ToolSMPanel::OnButtonMusicClear(wxCommandEvent&)
{
    crv::ports::Timeline().UnloadMusic();
    if (ProductionSegment* segment = m_show->GetSegment(m_selected))
        segment->SetMusicPath(wxString());
    UpdateToolDisplay();
}

void ToolSMPanel::OnClose(wxCloseEvent& event)
{
    if (m_busy && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}

std::optional<wxString> ToolSMPanel::GetProductionName(const wxString& path)
{
    if (!wxFileName::FileExists(path)) {
        wxLogWarning("ToolSMPanel::GetProductionName path(%s) does not exist", path);
        return std::nullopt;
    }
    ProductionSegment segment;
    if (!DrillDocument::ReadSegment(path, segment)) {
        wxLogError("ToolSMPanel::GetProductionName could not load productionSegment only");
        return std::nullopt;
    }
    wxLogStatus("ToolSMPanel::GetProductionName Successfully loaded productionSegment only. SegmentTitle=%s",
        segment.GetTitle());
    return segment.GetTitle();
}

bool ToolSMPanel::OpenSelectedProduction(bool askToSave)
{
    if (askToSave && !m_frame->AskToSaveChanges())
        return false;
    const ProductionSegment* segment = m_show->GetSegment(m_selected);
    if (!segment)
        return false;
    const wxString path = segment->GetFullPath();
    if (wxFileName::FileExists(path)) {
        m_tool->SetLoadingProduction(true);
        const bool read = m_frame->LoadProductionDrill(path);
        m_tool->SetLoadingProduction(false);
        m_selected = m_show->GetCurrentSegmentIndex();
        m_frame->Refresh(true);
        UpdateToolDisplay();
        return read;
    }
    const wxString text = Lines({ "The Production you have requested cannot be found, would you like to find it now?",
        "If you choose Yes then you will be asked to locate the file.  If you choose No then",
        "the Production will be created for you.", "",
        "IMPORTANT! --------> Each production (song) is saved in a separate \".drl\" file and",
        "must be named something different.  You will be asked to save the new file", "if you choose to create it." });
    switch (Dialogs().AskYesNo(text, _("Corvanta"), true)) {
    case crv::FileDialogs::Answer::Yes:
        return LoadExternalProduction();
    case crv::FileDialogs::Answer::No:
        return prv_CreateMissingProduction();
    default:
        return false;
    }
}

bool ToolSMPanel::prv_CreateMissingProduction()
{
    m_busy = true;
    const bool before = m_selected < m_show->GetCurrentSegmentIndex();
    // The new production becomes current before the drill changes, so that the numbering the drill takes is
    // stored in it and not in the production the drill came from.
    m_show->SetCurrentSegment(m_selected);
    sm::KeepBoundarySet(before);
    crv::ports::Timeline().UnloadMusic();
    crv::ports::Timeline().ResetTimeline();
    const ProductionSegment* segment = m_show->GetCurrentSegment();
    if (segment && !segment->GetMusicPath().empty() && wxFileName::FileExists(segment->GetMusicPath()))
        DrillMediaCtrl::GetInstance()->Load(segment->GetMusicPath());
    m_frame->SetHasFile(false);
    m_frame->SetTitle(_("Corvanta ~ ") + (segment ? segment->GetTitle() : wxString()));
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    m_busy = false;
    UpdateToolDisplay();
    m_frame->Refresh(true);
    m_frame->Update();
    m_frame->SaveAs();
    return true;
}

bool ToolSMPanel::LoadExternalProduction()
{
    const std::optional<wxString> path
        = Dialogs().AskOpenPath(_("Choose a file to open"), crv::misc::GetDrillsDir(true), _(kDrillWildcard));
    if (!path)
        return false;
    const wxBusyCursor busy;
    m_frame->RefreshViews();
    const std::optional<wxString> title = GetProductionName(*path);
    int renamed = -1;
    if (title && m_show->HasSegmentTitle(*title)) {
        const wxString text = _("A production already exists with the same name as the one you are loading") + " ("
            + *title + "). "
            + _("If you continue to load this file as-is the previous production will be overwritten. Do you want to "
                "replace ")
            + *title + _("?") + "\n" + _("(Pressing Cancel will stop the file from loading)");
        switch (Dialogs().AskYesNo(text, _("Corvanta"), true)) {
        case crv::FileDialogs::Answer::Yes:
            break;
        case crv::FileDialogs::Answer::No:
            // The drill's record then does not match the existing production when it is read.
            renamed = m_show->FindSegmentByTitle(*title);
            m_show->GetSegment(renamed)->SetTitle(*title + "-temp");
            break;
        default:
            wxLogStatus("ToolSMPanel::LoadExternalProduction user cancelled loading production because it had same "
                        "name as existing production");
            return false;
        }
    }
    m_tool->SetLoadingProduction(true);
    const bool read = m_frame->LoadProductionDrill(*path);
    m_tool->SetLoadingProduction(false);
    if (!read) {
        if (renamed >= 0)
            m_show->GetSegment(renamed)->SetTitle(*title);
        wxLogError("ToolSMPanel::OnAddExternalProduction Loading Drl failed");
        Dialogs().ShowMessage(_("Loading new Drill file failed."), _("Corvanta"));
        UpdateToolDisplay();
        return false;
    }
    // The frame has pointed the current production at the chosen file; it belongs to this show's file.
    m_show->SetProductionPath(m_show->GetProductionPath());
    DrillSetListSingleton::GetInstance().SetCurrentSetAndCount(1, 0);
    m_selected = m_show->GetCurrentSegmentIndex();
    if (renamed >= 0 && title) {
        m_show->GetSegment(renamed)->SetTitle(*title);
        m_show->GetCurrentSegment()->SetTitle(sm::FirstFreeNumberedTitle(*m_show, *title));
    }
    prv_Relayout();
    UpdateToolDisplay();
    return true;
}

void ToolSMPanel::prv_Relayout()
{
    if (!GetScrollSlider())
        return;
    const int offset = GetScrollOffset();
    ScrollContent(-offset);
    Layout();
    ScrollContent(offset);
    Refresh();
    Update();
}

void ToolSMPanel::OnFindCrvFile(wxCommandEvent&)
{
    wxLogStatus("ToolSMPanel::OnFindCrvFile");
    ProductionSegment loaded;
    if (const ProductionSegment* current = m_show->GetSegment(m_show->GetCurrentSegmentIndex()))
        loaded = *current;
    else
        wxLogWarning("ToolSMPanel::OnFindCrvFile current productionSegment doesn't exist");
    const std::optional<wxString> path = Dialogs().AskOpenPath(_("Choose an Crv show file to open"),
        crv::misc::GetDrillsDir(true), _("Crv Show File (*.Crv)|*.Crv|All Files (*.*)|*.*"));
    if (path) {
        const wxBusyCursor busy;
        // A file that is no show file must not become the show's file: the next save would write over it.
        if (ShowFile::LoadProductionInfo(*path, loaded.GetDirectory(), false, *m_show)) {
            sm::RelinkShow(*m_show, *path, loaded);
            m_selected = m_show->GetCurrentSegmentIndex();
        } else {
            Dialogs().ShowMessage(
                _("The file could not be read as a show file; the show stays linked as it was."), _("Corvanta"));
        }
    }
    UpdateToolDisplay();
    m_frame->RefreshViews();
}

void ToolSMPanel::OnButtonUpdateFirstSet(wxCommandEvent&)
{
    prv_CopyBoundarySet(true);
}

void ToolSMPanel::OnButtonUpdateLastSet(wxCommandEvent&)
{
    prv_CopyBoundarySet(false);
}

void ToolSMPanel::prv_CopyBoundarySet(bool first)
{
    const int target = m_selected;
    const int source = target + (first ? -1 : 1);
    if (!m_show->SegmentFileExists(source)) {
        Dialogs().ShowMessage(_("Oops, the Drill you are trying to copy from does not exist."), _("Does Not Exist"));
        return;
    }
    if (target != m_show->GetCurrentSegmentIndex())
        return;
    // One question before either switch, and each switch checked: the copy may only come from the neighbour and
    // land in this production, so a cancel or a failed read stops it.
    if (!m_frame->AskToSaveChanges())
        return;
    if (!m_show->SegmentFileExists(target)) {
        Dialogs().ShowMessage(
            _("Save this production to a drill file of its own before copying a set into it."), _("Corvanta"));
        return;
    }
    DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    m_selected = source;
    if (!OpenSelectedProduction(false)) {
        m_selected = m_show->GetCurrentSegmentIndex();
        UpdateToolDisplay();
        return;
    }
    const int sourceSet = first ? sets.GetNumberOfSets() : 1;
    // The set list copies the selected forms of the current subset.
    sets.SetCurrentSetAndCount(sourceSet, 0);
    if (std::unique_ptr<PerformerGroup> group = performers.GetPerformersInSubset(sourceSet, 0))
        performers.CopyPerformerPositions(*group, sourceSet, 0);
    const Subset* sourceSubset = sets.GetSubset(sourceSet, 0);
    const bool sourceHasForms = sourceSubset && sourceSubset->GetFormCount() > 0;
    if (sourceHasForms)
        sets.CopyAllFormsOfSubset(sourceSet, 0);
    sets.ClearFormSelection();

    const PerformerListSingleton::PositionClipboard copied = performers.GetCopiedPositions();

    m_selected = target;
    if (!OpenSelectedProduction(false)) {
        Dialogs().ShowMessage(
            _("The production could not be opened again; nothing was copied into it."), _("Corvanta"));
        m_selected = m_show->GetCurrentSegmentIndex();
        UpdateToolDisplay();
        return;
    }
    const int targetSet = first ? 1 : sets.GetNumberOfSets();
    performers.SetCopiedPositions(copied);
    performers.PastePerformerPositions(targetSet, 0);
    sets.SetCurrentSetAndCount(targetSet, 0);
    sets.DeleteAllFormsOfSubset(targetSet, 0);
    // Without forms in the source the clipboard still holds older ones, which must not arrive here.
    if (sourceHasForms)
        sets.PasteForms();
    // The copy has no undo step; the drill must still count as changed.
    UndoSingleton::GetInstance().MarkChanged();
    m_frame->RefreshViews();
    UpdateToolDisplay();
}

// clang-format off
wxBEGIN_EVENT_TABLE(ToolSMPanel, ToolPanel)
    EVT_TEXT(ToolSMPanel::ID_SHOW_TITLE, ToolSMPanel::OnShowTitle)
    EVT_TEXT(ToolSMPanel::ID_DRILL_WRITER, ToolSMPanel::OnDrillWriter)
    EVT_TEXT(ToolSMPanel::ID_PERFORMING_UNIT, ToolSMPanel::OnPerformingUnit)
    EVT_TEXT(ToolSMPanel::ID_SEGMENT_NAME, ToolSMPanel::OnSegmentName)
    EVT_TEXT(ToolSMPanel::ID_NOTES, ToolSMPanel::OnShowNotes)
    EVT_BUTTON(ToolSMPanel::ID_FIND_CRV, ToolSMPanel::OnFindCrvFile)
    EVT_BUTTON(ToolSMPanel::ID_LOAD_PRODUCTION, ToolSMPanel::OnButtonLoadProduction)
    EVT_BUTTON(ToolSMPanel::ID_MUSIC_CLEAR, ToolSMPanel::OnButtonMusicClear)
    EVT_BUTTON(ToolSMPanel::ID_MUSIC_LOAD, ToolSMPanel::OnButtonMusicLoad)
    EVT_BUTTON(ToolSMPanel::ID_DELETE_PRODUCTION, ToolSMPanel::OnButtonDeleteProduction)
    EVT_BUTTON(ToolSMPanel::ID_PREFIX_PRODUCTION, ToolSMPanel::OnButtonPrefixProduction)
    EVT_BUTTON(ToolSMPanel::ID_ADD_PRODUCTION, ToolSMPanel::OnButtonAddProduction)
    EVT_BUTTON(ToolSMPanel::ID_ADD_EXTERNAL, ToolSMPanel::OnAddExternalProduction)
    EVT_BUTTON(ToolSMPanel::ID_UPDATE_FIRST_SET, ToolSMPanel::OnButtonUpdateFirstSet)
    EVT_BUTTON(ToolSMPanel::ID_UPDATE_LAST_SET, ToolSMPanel::OnButtonUpdateLastSet)
    EVT_SPINCTRL(ToolSMPanel::ID_STARTING_SET, ToolSMPanel::OnSpinStartingSet)
wxEND_EVENT_TABLE()
// clang-format on
