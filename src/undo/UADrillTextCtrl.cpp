#include "undo/UADrillTextCtrl.h"

#include "model/DrillSetListSingleton.h"
#include "model/Subset.h"
#include "model/ViewsPort.h"

#include <wx/log.h>
#include <wx/textctrl.h>

UADrillTextCtrl::UADrillTextCtrl(const DrillTextCtrlObj& box, int set, int subset, bool addOrRemove, bool present)
    : UndoAction("UndoAction")
    , m_copy(box)
    , m_text(box.GetText())
    , m_set(set)
    , m_subset(subset)
    , m_addOrRemove(addOrRemove)
    , m_present(present)
{
}

UADrillTextCtrl::UADrillTextCtrl(
    const DrillTextCtrlObj& box, const CountPosition& where, bool addOrRemove, bool present)
    : UADrillTextCtrl(box, where.GetSet(), where.GetSubset(), addOrRemove, present)
{
}

void UADrillTextCtrl::HandleUndo()
{
    Subset* subset = DrillSetListSingleton::GetInstance().GetSubset(m_set, m_subset);
    if (!subset) {
        wxLogError("UADrillTextCtrl::HandleUndo subset does not exist: set=%i, subset=%i", m_set, m_subset);
        return;
    }
    if (m_addOrRemove) {
        if (m_present) {
            if (DrillTextCtrlObj* live = subset->FindTextCtrl(m_copy.GetId())) {
                m_text = live->GetText();
                m_copy = *live;
            }
            if (wxTextCtrl* ctrl = m_copy.GetTextCtrl())
                ctrl->Hide();
            subset->RemoveTextCtrl(m_copy.GetId());
        } else {
            DrillTextCtrlObj& back = subset->AddTextCtrl(m_copy);
            back.SetText(m_text);
        }
        m_present = !m_present;
    } else {
        DrillTextCtrlObj* live = subset->FindTextCtrl(m_copy.GetId());
        if (!live) {
            wxLogError(
                "UADrillTextCtrl::HandleUndo no text box %i in set=%i, subset=%i", m_copy.GetId(), m_set, m_subset);
            return;
        }
        const DrillTextCtrlObj previous(*live);
        const wxString previousText = live->GetText();
        *live = m_copy;
        live->SetText(m_text);
        m_copy = previous;
        m_text = previousText;
    }
    crv::ports::Views().RedrawPage();
    crv::ports::Views().PositionTextBoxes();
    wxLogStatus("UADrillTextCtrl::HandleUndo SetFocus()");
    crv::ports::Views().FocusPageView();
}
