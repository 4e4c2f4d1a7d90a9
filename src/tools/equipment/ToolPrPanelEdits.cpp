// The operations behind the props editor's controls: creating, choosing, editing, combining and deleting props,
// prop files and face images, and the undo steps they record.

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "files/FileDialogs.h"
#include "files/PropFile.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/equipment/PropCombineRules.h"
#include "tools/equipment/ToolPrPanel.h"
#include "tools/equipment/ToolProps.h"
#include "tools/equipment/UADeleteProps.h"
#include "tools/equipment/UAReplaceProp.h"
#include "undo/UAChangeProp.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UANewProp.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySpinCtrlFloat.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

namespace {

const char* const kPropWildcard = "Corvanta Prop (*.prp)|*.prp|All Files (*.*)|*.*";

PropBase* PropOf(const Performer& performer)
{
    return dynamic_cast<PropBase*>(performer.GetProp());
}

std::unique_ptr<PropBase> TakeProp(Performer& performer)
{
    std::unique_ptr<crv::PerformerPropBase> prop = performer.ReleaseProp();
    if (auto* base = dynamic_cast<PropBase*>(prop.get())) {
        prop.release();
        return std::unique_ptr<PropBase>(base);
    }
    return nullptr;
}

void ShowError(const wxString& message)
{
    crv::FileDialogs::Get().ShowMessage(message, _("Corvanta Error"));
}

} // namespace

void ToolPrPanel::prv_Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

// ---- undo --------------------------------------------------------------------------------------------------------

void ToolPrPanel::RecordPropUndo(bool all, bool coalesce, int kind)
{
    UndoSingleton& undo = UndoSingleton::GetInstance();
    if (!coalesce) {
        m_lastCoalesced = nullptr;
        m_lastCoalescedKind = kNone;
        undo.AddUndo(BuildChangeUndo(all));
        return;
    }
    const int count = undo.GetUndoCount();
    if (m_lastCoalesced && count > 0 && undo.GetUndoAt(count - 1) == m_lastCoalesced && m_lastCoalescedKind == kind)
        return;
    std::unique_ptr<UndoAction> step = BuildChangeUndo(all);
    m_lastCoalesced = step.get();
    m_lastCoalescedKind = kind;
    undo.AddUndo(std::move(step));
}

std::unique_ptr<UndoAction> ToolPrPanel::BuildChangeUndo(bool all) const
{
    if (all && !m_combinedEdit) {
        auto steps = std::make_unique<UAMultipleUndos>();
        for (const auto& performer : m_propGroup->GetPerformers())
            if (PropBase* prop = performer ? PropOf(*performer) : nullptr)
                steps->AddUndo(std::make_unique<UAChangeProp>(wxString::FromUTF8(performer->GetName()), *prop));
        return steps;
    }
    PropBase* whole = GetCurrentProp(true);
    if (!whole)
        return std::make_unique<UAMultipleUndos>();
    return std::make_unique<UAChangeProp>(wxString::FromUTF8(GetCurrentPropName()), *whole);
}

// ---- creating and choosing ---------------------------------------------------------------------------------------

void ToolPrPanel::CreateProp(bool duplicate)
{
    wxBusyCursor busy;
    std::unique_ptr<PropBase> prop;
    if (duplicate) {
        PropBase* current = GetCurrentProp(false);
        if (!current)
            return;
        prop = crv::misc::CloneProp(*current);
    } else {
        prop = std::make_unique<Prop>();
    }
    auto& performers = PerformerListSingleton::GetInstance();
    const auto performer = performers.AddPerformer(0.0f, 0.0f, "James");
    if (!performer)
        return;
    auto step = std::make_unique<UANewProp>(*prop, performer->GetName());
    performer->SetProp(std::move(prop));
    performers.SelectPerformer(performer->GetName(), true);
    m_lastCoalesced = nullptr;
    UndoSingleton::GetInstance().AddUndo(std::move(step));
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolPrPanel::OnButtonNew(wxCommandEvent&)
{
    CreateProp(false);
}

void ToolPrPanel::OnButtonDuplicate(wxCommandEvent&)
{
    if (GetCurrentProp(false))
        CreateProp(true);
}

void ToolPrPanel::OnListProps(wxCommandEvent& event)
{
    const auto performer = prv_ListedPerformer(event.GetSelection());
    if (!performer)
        return;
    PerformerListSingleton::GetInstance().SelectPerformer(performer->GetName(), false);
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolPrPanel::prv_Step(int delta)
{
    if (m_combinedEdit) {
        PropBase* whole = GetCurrentProp(true);
        if (!whole || !whole->IsMulti())
            return;
        const int count = static_cast<int>(static_cast<PropMulti*>(whole)->GetCount());
        if (count == 0)
            return;
        m_childIndex = ((m_childIndex + delta) % count + count) % count;
        if (m_tool)
            m_tool->UpdateRotateWidget();
    } else {
        const int count = m_propGroup->GetCount();
        if (count == 0) {
            m_currentIndex = -1;
            return;
        }
        m_currentIndex = ((m_currentIndex + delta) % count + count) % count;
    }
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolPrPanel::OnButtonNext(wxCommandEvent&)
{
    prv_Step(1);
}

void ToolPrPanel::OnButtonPrevious(wxCommandEvent&)
{
    prv_Step(-1);
}

void ToolPrPanel::OnTextLabel(wxCommandEvent&)
{
    const auto performer = GetCurrentPerformer();
    if (!performer)
        return;
    performer->SetTag(std::string(m_label->GetValue().utf8_str()));
    prv_Redraw();
}

// ---- editing the selected props ----------------------------------------------------------------------------------

void ToolPrPanel::OnCheckStanding(wxCommandEvent&)
{
    RecordPropUndo(true, false, kNone);
    const bool standable = m_standing->GetValue();
    for (PropBase* prop : GetEditedPropBases())
        prop->SetStandable(standable);
    PerformerListSingleton::GetInstance().UpdatePositions();
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolPrPanel::OnChoiceType(wxCommandEvent&)
{
    const int type = m_type->GetSelection();
    if (type == wxNOT_FOUND)
        return;
    RecordPropUndo(true, false, kNone);
    for (Prop* prop : GetEditedProps()) {
        prop->SetType(type, false);
        if (type == PROP_MODEL)
            crv::misc::ApplyPitModelSize(*prop, prop->GetModelName());
    }
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolPrPanel::OnChoiceModel(wxCommandEvent&)
{
    const int at = m_model->GetSelection();
    const auto* entry = at == wxNOT_FOUND ? nullptr : dynamic_cast<const wxClientData*>(m_model->GetClientObject(at));
    if (!entry)
        return;
    const wxString name = m_model->GetString(at);
    RecordPropUndo(true, false, kNone);
    for (Prop* prop : GetEditedProps()) {
        prop->SetModelName(name);
        prop->SetType(PROP_MODEL, true);
        crv::misc::ApplyPitModelSize(*prop, name);
    }
    UpdateToolDisplay();
    prv_Redraw();
}

void ToolPrPanel::prv_SetSize(int axis, float feet, int kind)
{
    RecordPropUndo(true, true, kind);
    for (Prop* prop : GetEditedProps()) {
        VECTOR3 size = prop->GetSize();
        (axis == 0 ? size.x : axis == 1 ? size.y : size.z) = feet / 20.0f;
        prop->SetSize(size);
    }
    PerformerListSingleton::GetInstance().UpdatePositions();
    prv_Redraw();
}

void ToolPrPanel::OnSpinWidth(wxSpinEvent&)
{
    prv_SetSize(0, m_width->GetValue(), kWidth);
}

void ToolPrPanel::OnSpinHeight(wxSpinEvent&)
{
    prv_SetSize(2, m_height->GetValue(), kHeight);
}

void ToolPrPanel::OnSpinDepth(wxSpinEvent&)
{
    prv_SetSize(1, m_depth->GetValue(), kDepth);
}

void ToolPrPanel::OnColourChanged(wxColourPickerEvent& event)
{
    RecordPropUndo(true, false, kNone);
    const wxColour c = event.GetColour();
    for (Prop* prop : GetEditedProps())
        prop->SetColour(VECTOR3(c.Red() / 255.0f, c.Green() / 255.0f, c.Blue() / 255.0f));
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolPrPanel::OnCheckFaceTexture(wxCommandEvent& event)
{
    const int face = event.GetId() - ID_FACE_CHECK;
    if (face < 0 || face >= kFaceCount)
        return;
    RecordPropUndo(true, false, kNone);
    const bool on = m_faces[static_cast<size_t>(face)].check->GetValue();
    for (Prop* prop : GetEditedProps())
        prop->SetFaceEnabled(face, on);
    prv_Redraw();
    UpdateToolDisplay();
}

// ---- combining -------------------------------------------------------------------------------------------------

bool ToolPrPanel::ConfirmCombine()
{
    // Combining is undoable here, so the warning says what happens without claiming it is final.
    const wxString text = _("WARNING: Combining these props will") + "\n" + _("DELETE the drill for all selected props")
        + "\n" + _("EXCEPT for the currently highlighted prop.") + "\n\n" + _("Do you wisth to continue?");
    return crv::FileDialogs::Get().AskYesNo(text, _("Corvanta Combine Props"), false) == crv::FileDialogs::Answer::Yes;
}

void ToolPrPanel::OnButtonCombine(wxCommandEvent&)
{
    if (!ConfirmCombine())
        return;
    const auto carrier = GetCurrentPerformer();
    if (!carrier || !carrier->IsProp())
        return;
    std::vector<std::shared_ptr<Performer>> others;
    std::vector<std::string> names;
    const auto members = m_propGroup->GetPerformers();
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
        if (i != m_currentIndex && members[static_cast<size_t>(i)] && members[static_cast<size_t>(i)]->IsProp()) {
            others.push_back(members[static_cast<size_t>(i)]);
            names.push_back(others.back()->GetName());
        }
    }
    // One step takes it all back: the others return with their drill, the carrier gets its own prop again.
    auto step = std::make_unique<UAMultipleUndos>();
    step->AddUndo(std::make_unique<UAReplaceProp>(carrier->GetName(), PropOf(*carrier)));
    step->AddUndo(std::make_unique<UADeleteProps>(names));

    const crv::misc::PropPlacement base = ToolProps::PlacementOf(*carrier);
    std::unique_ptr<PropMulti> combined = crv::misc::StartCombined(TakeProp(*carrier));
    auto& performers = PerformerListSingleton::GetInstance();
    for (const auto& member : others) {
        const crv::misc::PropPlacement placement = ToolProps::PlacementOf(*member);
        crv::misc::AddToCombined(*combined, TakeProp(*member), base, placement);
        performers.DeletePerformer(member->GetName());
    }
    carrier->SetProp(std::move(combined));
    m_lastCoalesced = nullptr;
    UndoSingleton::GetInstance().AddUndo(std::move(step));
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolPrPanel::OnButtonMultiMode(wxCommandEvent&)
{
    if (!m_combinedEdit) {
        PropBase* prop = GetCurrentProp(false);
        if (!prop || !prop->IsMulti()) {
            wxLogError("ToolPrPanel::OnButtonMultiMode: Current Prop is not a PropMulti! not entering MultiMode");
            return;
        }
        m_combinedEdit = true;
        m_childIndex = 0;
        if (m_tool)
            m_tool->SetCombinedEdit(true);
        m_multiMode->SetLabel(_("Exit Combined Edit"));
        PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(false);
        if (m_tool)
            m_tool->UpdateRotateWidget();
    } else {
        prv_LeaveCombinedEdit();
    }
    m_childIndex = 0;
    m_multiMode->Refresh();
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolPrPanel::prv_LeaveCombinedEdit()
{
    m_combinedEdit = false;
    if (m_tool)
        m_tool->SetCombinedEdit(false);
    m_multiMode->SetLabel(_("Edit Combined"));
    PerformerListSingleton::GetInstance().SetSelectionWidgetsShown(true);
}

void ToolPrPanel::OnButtonDelete(wxCommandEvent&)
{
    PropBase* whole = GetCurrentProp(true);
    if (m_combinedEdit && whole && whole->IsMulti() && static_cast<PropMulti*>(whole)->GetCount() > 1) {
        RecordPropUndo(true, false, kNone);
        static_cast<PropMulti*>(whole)->RemoveProp(static_cast<unsigned>(m_childIndex));
        prv_Step(-1);
        UpdateToolDisplay();
        prv_Redraw();
        return;
    }
    const std::string name = GetCurrentPropName();
    if (name.empty())
        return;
    // The deleted performer comes back with one undo, so the steps recorded for it keep their performer.
    m_lastCoalesced = nullptr;
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UADeleteProps>(std::vector<std::string> { name }));
    PerformerListSingleton::GetInstance().DeletePerformer(name);
    if (m_combinedEdit) {
        prv_LeaveCombinedEdit();
        m_childIndex = 0;
    }
    UpdateToolDisplay();
    prv_Redraw();
}

// ---- prop files and face images ----------------------------------------------------------------------------------

void ToolPrPanel::OnButtonLoadProp(wxCommandEvent&)
{
    // The event ends here: its id is the toolkit's Open, which the frame would otherwise take as File > Open.
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(
        _("Choose a prop to open"), crv::misc::GetPropsDir(true), wxGetTranslation(kPropWildcard));
    if (!path)
        return;
    wxBusyCursor busy;
    // Reading the prop makes its face textures and models.
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
    crv::PropFile::ReadResult read = crv::PropFile::Read(*path);
    for (const crv::PropFile::Failure& failure : read.failures)
        wxLogError("ToolPrPanel::OnButtonLoadProp: EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
            failure.code, failure.text);
    if (!read.ok) {
        ShowError(read.message);
        return;
    }
    prv_GiveLoadedProp(std::move(read.prop));
}

void ToolPrPanel::prv_GiveLoadedProp(std::unique_ptr<PropBase> prop)
{
    if (!GetCurrentPerformer())
        CreateProp(false);
    const auto performer = GetCurrentPerformer();
    if (!performer)
        return;
    m_lastCoalesced = nullptr;
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAReplaceProp>(performer->GetName(), PropOf(*performer)));
    performer->ReleaseProp();
    performer->SetProp(std::move(prop));
    if (!performer->IsProp())
        performer->SetDrawn(true);
    prv_Redraw();
    UpdateToolDisplay();
}

void ToolPrPanel::OnButtonReplace(wxCommandEvent& event)
{
    OnButtonLoadProp(event);
}

void ToolPrPanel::OnButtonSaveProp(wxCommandEvent&)
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskSavePath(
        _("Save a Prop"), crv::misc::GetPropsDir(true), wxGetTranslation(kPropWildcard));
    if (!path)
        return;
    wxBusyCursor busy;
    wxString error;
    if (!crv::PropFile::Write(*path, GetCurrentProp(false), &error)) {
        wxLogError("ToolPrPanel::OnButtonSaveProp: %s", error);
        ShowError(error);
    }
}

void ToolPrPanel::OnButtonLoadtexture(wxCommandEvent& event)
{
    const int face = event.GetId() - ID_FACE_LOAD;
    if (face < 0 || face >= kFaceCount)
        return;
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(
        _("Choose an Image to Open"), crv::misc::GetPropsDir(true), _("Image Files") + wxImage::GetImageExtWildcard());
    if (path) {
        if (GL_Window* view = GL_Window::GetCurrent())
            view->SetCurrentContext();
        bool failed = false;
        for (Prop* prop : GetEditedProps()) {
            // A face whose picture did not load keeps what it showed: switching it on would show nothing.
            if (!prop->SetTextureFile(*path, face, true)) {
                wxLogError("ToolPrPanel::OnButtonLoadtexture: Could not load %s", *path);
                failed = true;
                continue;
            }
            prop->SetFaceEnabled(face, true);
            if (face == FACE_FRONT && prop->GetType() == PROP_CUTOUT)
                prop->SetFaceEnabled(FACE_BACK, true);
        }
        if (failed)
            ShowError(_("Could not load the image ") + *path);
    }
    prv_Redraw();
    UpdateToolDisplay();
}
