#include "print/ToolPrintTxtCtrl.h"

#include "foundation/MiscDraw.h"
#include "model/DrillSetListSingleton.h"
#include "model/DrillTextCtrlObj.h"
#include "model/Subset.h"
#include "print/DrillPanel.h"
#include "print/DrillPanelGOFunction.h"
#include "print/ToolPTPanel.h"
#include "timeline/TimelineModel.h"
#include "undo/UADrillTextCtrl.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>
#include <wx/textctrl.h>

#include <algorithm>

ToolPrintTxtCtrl::ToolPrintTxtCtrl(DrillPanel* page)
    : Tool(false)
    , setList(&DrillSetListSingleton::GetInstance())
    , pageView(page)
{
    crv::TimelineModel::GetInstance().GetCountRange().SetLocked(false);
}

ToolPrintTxtCtrl::~ToolPrintTxtCtrl()
{
    wxLogStatus("ToolPrintTxtCtrl::~ToolPrintTxtCtrl() SetFocus()");
    if (pageView)
        pageView->SetFocus();
    crv::TimelineModel::GetInstance().GetCountRange().SetLocked(true);
    if (DrillTextCtrlObj* box = GetSelection(); box && box->GetTextCtrl())
        box->GetTextCtrl()->Hide();
}

ToolPanel* ToolPrintTxtCtrl::MakePanel(wxWindow* mainFrame)
{
    return new ToolPTPanel(mainFrame);
}

void ToolPrintTxtCtrl::OnPanelMade()
{
    Tool::UpdateToolDisplay();
}

DrillTextCtrlObj* ToolPrintTxtCtrl::GetSelection() const
{
    if (selectedId == 0)
        return nullptr;
    Subset* subset = setList->GetSubset(selectionSet, selectionSubset);
    return subset ? subset->FindTextCtrl(selectedId) : nullptr;
}

bool ToolPrintTxtCtrl::HasSelection() const
{
    return GetSelection() != nullptr;
}

void ToolPrintTxtCtrl::SetCurrentSelection(DrillTextCtrlObj* box, int handle)
{
    if (DrillTextCtrlObj* previous = GetSelection(); previous && previous->GetTextCtrl())
        previous->GetTextCtrl()->Hide();
    selectedId = box ? box->GetId() : 0;
    int subset = 0;
    selectionSet = setList->GetCurrentSet(&subset);
    selectionSubset = subset;
    if (box && handle == 0) {
        draggingHandle = false;
        grabbedHandle = 0;
        if (wxTextCtrl* ctrl = box->GetTextCtrl()) {
            ctrl->Show();
            wxLogStatus("ToolPrintTxtCtrl::SetCurrentSelection SetFocus()");
            ctrl->SetFocus();
        }
    } else if (box) {
        RecordUndo(false, false);
        grabbedHandle = handle;
        draggingHandle = true;
    } else {
        grabbedHandle = handle;
        draggingHandle = false;
    }
    creating = false;
    Tool::UpdateToolDisplay();
}

void ToolPrintTxtCtrl::RecordUndo(bool addOrRemove, bool present)
{
    if (const DrillTextCtrlObj* box = GetSelection())
        UndoSingleton::GetInstance().AddUndo(
            std::make_unique<UADrillTextCtrl>(*box, selectionSet, selectionSubset, addOrRemove, present));
}

void ToolPrintTxtCtrl::UpdateBoundsFromHandle()
{
    DrillTextCtrlObj* box = GetSelection();
    if (!box)
        return;
    const VECTOR3 a = box->GetExpandWidget().GetFirstCorner();
    const VECTOR3 b = box->GetExpandWidget().GetSecondCorner();
    box->SetCorners(VECTOR2(std::max(a.x, b.x), std::max(a.y, b.y)), VECTOR2(std::min(a.x, b.x), std::min(a.y, b.y)));
}

void ToolPrintTxtCtrl::StartSelectionSquare(const wxPoint& pixel, const VECTOR3& field)
{
    if (pageView)
        pageView->GetPanelGroups().AddToObjectGroup("DrillPanel",
            std::make_shared<DrillPanelGOFunction>("DrawSelectionSquare", &DrillPanel::DrawSelectionSquare));
    pressPoint = pixel;
    pressFieldPoint = field;
}

void ToolPrintTxtCtrl::OnMouseMotion(VECTOR3 point)
{
    DrillTextCtrlObj* box = GetSelection();
    if (!box || !draggingHandle)
        return;
    if (grabbedHandle == 903 || grabbedHandle == 904) {
        VECTOR3 second = box->GetExpandWidget().GetSecondCorner();
        VECTOR3 first = box->GetExpandWidget().GetFirstCorner();
        std::vector<VECTOR3*> points { &second, &first };
        box->GetRotateWidget().Drag(point, grabbedHandle, &points);
        box->GetExpandWidget().SetSecondCorner(second.x, second.y);
        box->GetExpandWidget().SetFirstCorner(first.x, first.y);
        UpdateBoundsFromHandle();
    } else {
        box->GetExpandWidget().Drag(point, grabbedHandle);
        UpdateBoundsFromHandle();
        box->CentreRotateWidget();
    }
    if (pageView)
        pageView->Refresh(false);
}

void ToolPrintTxtCtrl::OnMouseUp(const wxPoint& pixel, const VECTOR3& field)
{
    if (creating) {
        creating = false;
        DrillTextCtrlObj record(true);
        if (pageView && pageView->HasTextBoxTemplate()) {
            record.CopySettingsFrom(pageView->GetTextBoxTemplate(), false);
        } else {
            record.SetFont(wxFont(wxSize(0, 12), wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
            if (pageView)
                record.SetTextHeight(pageView->ScreenToFieldLength(12));
        }
        record.SetCtrlRect(wxRect(std::min(pressPoint.x, pixel.x), std::min(pressPoint.y, pixel.y),
            std::abs(pixel.x - pressPoint.x), std::abs(pixel.y - pressPoint.y)));
        const float maxX = std::max(pressFieldPoint.x, field.x);
        const float maxY = std::max(pressFieldPoint.y, field.y);
        const float minX = std::min(pressFieldPoint.x, field.x);
        const float minY = std::min(pressFieldPoint.y, field.y);
        record.GetExpandWidget().SetFirstCorner(maxX, maxY);
        record.GetExpandWidget().SetSecondCorner(minX, minY);
        record.SetCorners(VECTOR2(maxX, maxY), VECTOR2(minX, minY));
        record.CentreRotateWidget();
        if (pageView && !pageView->HasTextBoxTemplate())
            pageView->SetTextBoxTemplate(record);
        AddTextBox(record, false, nullptr, true);
    } else if (draggingHandle) {
        draggingHandle = false;
        if (DrillTextCtrlObj* box = GetSelection())
            box->GetExpandWidget().NormaliseCorners();
        if (pageView)
            pageView->PositionTextBoxes();
    }
    wxLogStatus("ToolPrintTxtCtrl::OnMouseUp SetFocus()");
    if (pageView)
        pageView->SetFocus();
}

DrillTextCtrlObj* ToolPrintTxtCtrl::AddTextBox(
    const DrillTextCtrlObj& record, bool withText, const CountPosition* where, bool select)
{
    const CountPosition position = where ? *where : setList->GetCurrentCountPosition();
    Subset* subset = setList->GetSubsetAtPosition(position);
    if (!subset)
        return nullptr;
    DrillTextCtrlObj& stored = subset->AddTextCtrl(record);
    stored.CreateTextCtrl();
    if (wxTextCtrl* ctrl = stored.GetTextCtrl()) {
        ctrl->SetSize(stored.GetSize());
        wxTextAttr style;
        style.SetFont(stored.GetFont());
        ctrl->SetDefaultStyle(style);
    }
    if (withText)
        stored.PushTextToControl();
    if (select) {
        SetCurrentSelection(&stored, 0);
        // The action's flag says the box stands in its subset now.
        RecordUndo(true, true);
    }
    return &stored;
}
