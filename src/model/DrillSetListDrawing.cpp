// The set list's field-view side: drawing, picking, hovering and dragging the forms of the current subset.

#include "foundation/Codes.h"
#include "model/DrillSetListSingleton.h"
#include "model/GroupableObject.h"
#include "model/ModelExtensions.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "model/ToolsPort.h"
#include "model/UndoPort.h"
#include "model/ViewsPort.h"

#include <GL/gl.h>

namespace {

crv::FormLinkBase* Link(const std::shared_ptr<GroupableObject>& form)
{
    return dynamic_cast<crv::FormLinkBase*>(form.get());
}

} // namespace

void DrillSetListSingleton::DrawForms(int renderMode)
{
    if (!crv::ports::Settings().GetShowForms())
        return;
    Subset* subset = GetSubset(-1, -1);
    if (!subset || !subset->GetForms())
        return;
    const bool formMode = crv::ports::Tools().GetToolMode() == crv::code::MODE_FORM;
    crv::SubsetFormsBase* forms = subset->GetForms();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glPushName(crv::code::PICK_EXPAND);
    if (formMode && m_formSelection && prv_SyncFormSelection() > 0) {
        if (!m_sharedHandleDrag)
            m_formSelection->PlaceSelectionHandles(true);
        m_formSelection->DrawSelectionHandles(renderMode);
    }
    glLoadName(crv::code::PICK_FORM);
    for (int i = 0; i < forms->GetCount(); ++i) {
        auto* link = Link(forms->GetAt(i));
        if (!link)
            continue;
        glPushName(static_cast<GLuint>(i));
        glPushMatrix();
        link->Draw(renderMode, formMode);
        glPopMatrix();
        if (formMode)
            link->DrawWidgets(renderMode);
        glPopName();
    }
    glPopName();
    glPopAttrib();
}

void DrillSetListSingleton::DrawFormsOfCurrentSet(int renderMode)
{
    // The focus marks stay during playback, so they are drawn here rather than with the forms.
    if (const DrillSet* set = GetDrillSetAt(-1))
        set->DrawFocusMarkers(renderMode);
}

int DrillSetListSingleton::prv_SyncFormSelection()
{
    if (!m_formSelection)
        return 0;
    const auto selected = prv_SelectedForms();
    bool same = static_cast<int>(selected.size()) == m_formSelection->GetCount();
    for (size_t i = 0; same && i < selected.size(); ++i)
        same = m_formSelection->GetAt(static_cast<int>(i)) == selected[i];
    if (!same) {
        m_formSelection->Clear();
        for (const auto& form : selected)
            m_formSelection->Add(form);
    }
    return m_formSelection->GetCount();
}

bool DrillSetListSingleton::prv_PickSharedHandle(int nameCount, const unsigned int* names)
{
    const unsigned first = names[0];
    if (first != crv::code::PICK_ROTATE && first != crv::code::PICK_EXPAND)
        return false;
    if (nameCount < 2 || crv::ports::Tools().GetToolMode() != crv::code::MODE_FORM || !m_formSelection)
        return true;
    const int count = prv_SyncFormSelection();
    // The shared scale handle is drawn only around several forms.
    if (count == 0 || (first == crv::code::PICK_EXPAND && count < 2))
        return true;
    m_pickedFormNames.assign(names, names + nameCount);
    m_formSelection->PlaceSelectionHandles(true);
    m_sharedHandleDrag = true;
    // One undo step for the whole drag, whatever number of forms it turns or scales.
    if (count == 1)
        crv::ports::Undo().RecordFormChangeUndo(m_formSelection->GetAt(0));
    else
        crv::ports::Undo().RecordFormsChangeUndo(*m_formSelection);
    return true;
}

void DrillSetListSingleton::ProcessMouseHits(int nameCount, const unsigned int* names)
{
    if (nameCount < 1 || !names)
        return;
    m_sharedHandleDrag = false;
    if (prv_PickSharedHandle(nameCount, names))
        return;
    if (nameCount < 2 || names[0] != crv::code::PICK_FORM)
        return;
    Subset* subset = GetSubset(-1, -1);
    if (!subset || !subset->GetForms() || names[1] >= static_cast<unsigned>(subset->GetForms()->GetCount()))
        return;
    auto form = subset->GetForms()->GetAt(static_cast<int>(names[1]));
    auto* link = Link(form);
    if (!link)
        return;
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    const auto onForm = link->GetPerformerNames();
    if (!onForm.empty()) {
        performers.ClearSelection();
        for (const auto& name : onForm)
            performers.SelectPerformer(name, false);
    }
    if (crv::ports::Tools().GetToolMode() != crv::code::MODE_FORM)
        return;
    m_pickedFormNames.assign(names, names + nameCount);
    const bool adding = crv::ports::Views().IsControlAloneDown();
    if (!adding)
        DeSelectAllForms(form->GetName());
    // A form added to others is dragged with them: the step must take back every one of them.
    if (adding && m_formSelection && prv_SyncFormSelection() > 0
        && (m_formSelection->FindByName(form->GetName()) || m_formSelection->Add(form))
        && m_formSelection->GetCount() > 1) {
        crv::ports::Undo().RecordFormsChangeUndo(*m_formSelection);
    } else {
        crv::ports::Undo().RecordFormChangeUndo(form);
    }
    link->SetSelectedState();
    if (m_formSelection && !m_formSelection->FindByName(form->GetName()))
        m_formSelection->Add(form);
    link->HandlePick(nameCount - 2, std::vector<int>(names + 2, names + nameCount));
    if (prv_SelectedForms().size() == 1)
        link->Select(true);
}

void DrillSetListSingleton::HoverHits(int nameCount, const unsigned int* names)
{
    ClearHover();
    if (!names || nameCount <= 0)
        return;
    m_hoverFormNames.assign(names, names + nameCount);
    if (nameCount >= 2 && names[0] == crv::code::PICK_FORM)
        if (Subset* subset = GetSubset(-1, -1);
            subset && subset->GetForms() && names[1] < static_cast<unsigned>(subset->GetForms()->GetCount()))
            if (auto* link = Link(subset->GetForms()->GetAt(static_cast<int>(names[1])))) {
                // The highlight shows the form under the pointer; only a drag of performers chooses its dots.
                link->RestoreState(nameCount - 2, std::vector<int>(names + 2, names + nameCount));
                link->Highlight();
            }
}

void DrillSetListSingleton::ClearHover()
{
    const auto names = std::move(m_hoverFormNames);
    m_hoverFormNames.clear();
    if (names.size() < 2 || names[0] != static_cast<int>(crv::code::PICK_FORM))
        return;
    Subset* subset = GetSubset(-1, -1);
    if (subset && subset->GetForms() && names[1] >= 0 && names[1] < subset->GetForms()->GetCount())
        if (auto* link = Link(subset->GetForms()->GetAt(names[1]))) {
            link->Unhighlight();
            link->SetInactiveIfNormal();
        }
}

void DrillSetListSingleton::DragForms(double x, double y)
{
    if (m_sharedHandleDrag && m_pickedFormNames.size() >= 2) {
        const VECTOR3 point(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (prv_SyncFormSelection() == 1 && m_pickedFormNames[0] == static_cast<int>(crv::code::PICK_ROTATE)) {
            // One form turns on its own handle, which the shared one copies.
            Subset* subset = GetSubset(-1, -1);
            auto form = m_formSelection->GetAt(0);
            for (int i = 0; subset && subset->GetForms() && i < subset->GetForms()->GetCount(); ++i) {
                if (subset->GetForms()->GetAt(i) != form)
                    continue;
                const std::vector<int> names { crv::code::PICK_FORM, i, crv::code::PICK_ROTATE, m_pickedFormNames[1] };
                Link(form)->MoveControlPoints(x, y, static_cast<int>(names.size()), names);
            }
            m_formSelection->PlaceSelectionHandles(true);
        } else if (m_formSelection->GetCount() > 0) {
            m_formSelection->DragSelectionHandle(m_pickedFormNames[0], point, m_pickedFormNames[1]);
        }
        return;
    }
    if (m_pickedFormNames.size() < 2 || m_pickedFormNames[0] != static_cast<int>(crv::code::PICK_FORM))
        return;
    Subset* subset = GetSubset(-1, -1);
    if (!subset || !subset->GetForms() || m_pickedFormNames[1] >= subset->GetForms()->GetCount())
        return;
    auto* link = Link(subset->GetForms()->GetAt(m_pickedFormNames[1]));
    if (!link)
        return;
    const int part = m_pickedFormNames.size() > 2 ? m_pickedFormNames[2] : crv::code::PICK_BODY;
    if (part == crv::code::PICK_BODY) {
        // The body moves the selected forms by the pointer's step.
        const VECTOR3& previous = PerformerListSingleton::GetInstance().dragAnchor;
        MoveSelectedForms(VECTOR3(static_cast<float>(x) - previous.x, static_cast<float>(y) - previous.y, 0.0f));
        return;
    }
    link->MoveControlPoints(x, y, static_cast<int>(m_pickedFormNames.size()), m_pickedFormNames);
}

void DrillSetListSingleton::EndFormDrag()
{
    m_sharedHandleDrag = false;
    UpdateRotateWidget(true, false);
}

void DrillSetListSingleton::UpdateRotateWidget(bool place, bool refresh)
{
    if (m_formSelection && prv_SyncFormSelection() > 0 && !m_sharedHandleDrag)
        m_formSelection->PlaceSelectionHandles(place);
    if (refresh)
        crv::ports::Views().RefreshViews();
}

void DrillSetListSingleton::SelectFormsInRect(const VECTOR3& a, const VECTOR3& b)
{
    ClearFormSelection();
    Subset* subset = GetSubset(-1, -1);
    if (!subset || !subset->GetForms())
        return;
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    for (int i = 0; i < subset->GetForms()->GetCount(); ++i) {
        auto form = subset->GetForms()->GetAt(i);
        auto* link = Link(form);
        float fx0, fy0, fx1, fy1;
        if (!link || !link->GetFieldBounds(fx0, fy0, fx1, fy1))
            continue;
        if (fx0 >= x0 && fx1 <= x1 && fy0 >= y0 && fy1 <= y1) {
            link->SetSelectedState();
            if (m_formSelection)
                m_formSelection->Add(form);
        } else if (link->GetFormState() == crv::code::FORM_STATE_SELECTED) {
            link->SetNormalState();
        }
    }
}

void DrillSetListSingleton::SetMousePositionInfo(const wxString& horizontal, const wxString& vertical)
{
    m_mouseInfo[0] = horizontal;
    m_mouseInfo[1] = vertical;
}
