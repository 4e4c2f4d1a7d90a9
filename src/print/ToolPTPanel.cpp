#include "print/ToolPTPanel.h"

#include "frame/DrillFrame.h"
#include "model/DrillSetListSingleton.h"
#include "model/DrillTextCtrlObj.h"
#include "model/Subset.h"
#include "print/DrillPanel.h"
#include "print/ToolPrintTxtCtrl.h"
#include "undo/UADrillTextCtrl.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"

#include <wx/fontdlg.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace {

DrillPanel* Page()
{
    return DrillPanel::GetInstance();
}

void RefreshViews()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

wxBEGIN_EVENT_TABLE(ToolPTPanel, ToolPanel)
    EVT_BUTTON(ID_NEW_TEXT_BOX, ToolPTPanel::OnButtonNewTextBox)
    EVT_BUTTON(ID_CONFIRM, ToolPTPanel::OnButtonConfirmUserText)
    EVT_BUTTON(ID_CHOOSE_FONT, ToolPTPanel::OnButtonChooseFont)
    EVT_BUTTON(ID_DELETE, ToolPTPanel::OnButtonDelete)
wxEND_EVENT_TABLE()

ToolPTPanel::ToolPTPanel(wxWindow* parent)
    : ToolPanel(parent, true)
{
    const int centred = wxALL | wxALIGN_CENTER_HORIZONTAL;
    wxBoxSizer* edit = GetFirstSection(_("Create + Edit"));
    m_newBox = new myPropertiesButton(this, ID_NEW_TEXT_BOX, _("New Text Box"));
    edit->Add(m_newBox, 0, centred, 5);
    auto* confirm = new myPropertiesButton(this, ID_CONFIRM, _("Confirm"));
    confirm->SetHighlighted(true);
    edit->Add(confirm, 0, centred, 5);
    edit->Add(new myPropertiesButton(this, ID_CHOOSE_FONT, _("Choose Font")), 0, centred, 5);
    edit->Add(new myPropertiesButton(this, ID_DELETE, _("Delete")), 0, centred, 5);

    wxBoxSizer* settings = GetSecondSection(_("Settings"));
    settings->Add(new myStaticText(this, wxID_ANY, _("Copy Current Settings")), 0, wxTOP | wxLEFT, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("(Size, Font, Location etc.):")), 0, wxBOTTOM | wxLEFT, 5);
    m_copy = new myPropertiesButton(this, wxID_ANY, _("Copy"));
    settings->Add(m_copy, 0, centred, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("Include copied text")), 0, wxTOP | wxLEFT, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("in pasted text boxes:")), 0, wxLEFT, 5);
    m_withText = new mySkinCheckBox(this, wxID_ANY, _("With Text"));
    m_withText->SetValue(true);
    settings->Add(m_withText, 0, centred, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("Paste New Text Box:")), 0, wxALL, 5);
    m_pasteNew = new myPropertiesButton(this, wxID_ANY, _("Paste New"));
    settings->Add(m_pasteNew, 0, centred, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("Paste Text Box to All Pages:")), 0, wxALL, 5);
    m_pasteAll = new myPropertiesButton(this, wxID_ANY, _("Paste to All Pages"));
    settings->Add(m_pasteAll, 0, centred, 5);

    m_copy->Bind(wxEVT_BUTTON, &ToolPTPanel::OnButtonCopy, this);
    m_pasteNew->Bind(wxEVT_BUTTON, &ToolPTPanel::OnButtonPasteNew, this);
    m_pasteAll->Bind(wxEVT_BUTTON, &ToolPTPanel::OnButtonPasteToAllPages, this);
    LayoutSections();
}

ToolPTPanel::~ToolPTPanel()
{
    m_copy->Unbind(wxEVT_BUTTON, &ToolPTPanel::OnButtonCopy, this);
    m_pasteNew->Unbind(wxEVT_BUTTON, &ToolPTPanel::OnButtonPasteNew, this);
    m_pasteAll->Unbind(wxEVT_BUTTON, &ToolPTPanel::OnButtonPasteToAllPages, this);
}

ToolPrintTxtCtrl* ToolPTPanel::prv_Tool() const
{
    return dynamic_cast<ToolPrintTxtCtrl*>(GetOwnerTool());
}

void ToolPTPanel::UpdateToolDisplay()
{
    ToolPrintTxtCtrl* tool = prv_Tool();
    if (!tool)
        return;
    wxWindowUpdateLocker frozen(this);
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    if (tool->HasSelection() && (set != tool->GetSelectionSet() || subset != tool->GetSelectionSubset())) {
        tool->SetCurrentSelection(nullptr, 0);
        tool->StopDragging();
        return; // the selection change ran this update again
    }
    if (tool->HasSelection()) {
        EnableSection(0, true);
        EnableSection(1, true);
    } else {
        EnableSection(0, false);
        m_newBox->Enable(true);
        m_copy->Enable(false);
    }
    const bool copied = Page() && Page()->HasCopiedTextBox();
    m_withText->Enable(copied);
    m_pasteNew->Enable(copied);
    m_pasteAll->Enable(copied);
}

void ToolPTPanel::OnButtonNewTextBox(wxCommandEvent&)
{
    if (ToolPrintTxtCtrl* tool = prv_Tool())
        tool->SetCreating();
}

void ToolPTPanel::OnButtonConfirmUserText(wxCommandEvent&)
{
    wxLogStatus("ToolPTPanel::OnButtonConfirmUserText SetFocus()");
    if (Page())
        Page()->SetFocus();
    if (ToolPrintTxtCtrl* tool = prv_Tool(); tool && tool->HasSelection())
        tool->SetCurrentSelection(nullptr, 0);
    if (Page())
        Page()->Refresh(false);
}

void ToolPTPanel::OnButtonChooseFont(wxCommandEvent&)
{
    ToolPrintTxtCtrl* tool = prv_Tool();
    DrillTextCtrlObj* box = tool ? tool->GetSelection() : nullptr;
    if (!box)
        return;
    wxFontData data;
    data.SetInitialFont(box->GetFont());
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    tool->RecordUndo(false, false);
    const wxFont font = dialog.GetFontData().GetChosenFont();
    box->SetFont(font);
    if (Page())
        box->SetTextHeight(Page()->ScreenToFieldLength(static_cast<float>(font.GetPixelSize().y)));
    if (wxTextCtrl* ctrl = box->GetTextCtrl()) {
        const wxString value = ctrl->GetValue();
        ctrl->Clear();
        wxTextAttr style;
        style.SetFont(font);
        ctrl->SetDefaultStyle(style);
        ctrl->WriteText(value);
    }
    if (Page())
        Page()->SetTextBoxTemplate(*box);
}

bool ToolPTPanel::DeleteSelected()
{
    ToolPrintTxtCtrl* tool = prv_Tool();
    if (!tool || !tool->HasSelection())
        return false;
    auto& sets = DrillSetListSingleton::GetInstance();
    Subset* subset = sets.GetSubset(tool->GetSelectionSet(), tool->GetSelectionSubset());
    const int id = tool->GetSelection()->GetId();
    // Recorded only with the box in hand: the action's copy is what undo puts back.
    tool->RecordUndo(true, false);
    tool->SetCurrentSelection(nullptr, 0);
    if (!subset || !subset->RemoveTextCtrl(id)) {
        wxLogWarning("ToolPTPanel::OnButtonDelete: Could not delete textCtrl");
        return false;
    }
    if (Page())
        Page()->Refresh(true);
    UpdateToolDisplay();
    return true;
}

void ToolPTPanel::OnButtonDelete(wxCommandEvent&)
{
    DeleteSelected();
}

void ToolPTPanel::Copy()
{
    ToolPrintTxtCtrl* tool = prv_Tool();
    if (tool && tool->HasSelection() && Page())
        Page()->CopyTextBoxSettings(
            *tool->GetSelection(), DrillSetListSingleton::GetInstance().GetCurrentCountPosition());
    UpdateToolDisplay();
}

void ToolPTPanel::OnButtonCopy(wxCommandEvent&)
{
    Copy();
}

void ToolPTPanel::PasteNew()
{
    ToolPrintTxtCtrl* tool = prv_Tool();
    if (!tool || !Page() || !Page()->HasCopiedTextBox())
        return;
    const bool withText = m_withText->GetValue();
    DrillTextCtrlObj record(true);
    record.CopySettingsFrom(Page()->GetCopiedTextBox(), withText);
    tool->SetCurrentSelection(nullptr, 0);
    tool->AddTextBox(record, withText, nullptr, true);
    RefreshViews();
}

void ToolPTPanel::OnButtonPasteNew(wxCommandEvent&)
{
    PasteNew();
}

void ToolPTPanel::PasteToAllPages()
{
    ToolPrintTxtCtrl* tool = prv_Tool();
    if (!tool || !Page() || !Page()->HasCopiedTextBox())
        return;
    auto& sets = DrillSetListSingleton::GetInstance();
    const bool withText = m_withText->GetValue();
    const CountPosition copiedAt = Page()->GetCopiedPosition();
    auto group = std::make_unique<UAMultipleUndos>();
    tool->SetCurrentSelection(nullptr, 0);
    CountPosition position(1, 0, 0);
    const int subsets = sets.GetTotalSubsetCount();
    for (int i = 0; i < subsets; ++i, sets.MoveToNextSubset(position)) {
        // The page is the subset: a copy taken at a later count of its subset still names its own page.
        if (position.GetSet() == copiedAt.GetSet() && position.GetSubset() == copiedAt.GetSubset())
            continue;
        DrillTextCtrlObj record(true);
        record.CopySettingsFrom(Page()->GetCopiedTextBox(), withText);
        if (DrillTextCtrlObj* stored = tool->AddTextBox(record, withText, &position, false))
            group->AddUndo(new UADrillTextCtrl(*stored, position.GetSet(), position.GetSubset(), true, true));
    }
    UndoSingleton::GetInstance().AddUndo(std::move(group));
    RefreshViews();
}

void ToolPTPanel::OnButtonPasteToAllPages(wxCommandEvent&)
{
    PasteToAllPages();
}
