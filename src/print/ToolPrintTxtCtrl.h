#pragma once
// The page text box tool (840): a drag on the page makes a box; a box the page view hands over is selected for
// typing or has a handle dragged (move, scale, turn); its panel chooses the font, deletes, and pastes copied
// settings as a new box or onto every page. The selection is kept by the box's id and page, and looked up again
// before every use, so a box removed by undo ends the selection instead of dangling.

#include "foundation/CountPosition.h"
#include "print/PageTools.h"
#include "tools/framework/Tool.h"

#include <wx/gdicmn.h>

class DrillPanel;
class DrillSetListSingleton;
class DrillTextCtrlObj;

class ToolPrintTxtCtrl : public Tool, public crv::PageTextBoxTool {
public:
    explicit ToolPrintTxtCtrl(DrillPanel* pageView);
    ~ToolPrintTxtCtrl() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;
    void OnMouseMotion(VECTOR3 point) override;

    // crv::PageTextBoxTool.
    bool HasSelection() const override;
    bool IsDraggingHandle() const override { return draggingHandle; }
    bool IsCreating() const override { return creating; }
    void SetCurrentSelection(DrillTextCtrlObj* box, int handle) override;
    void StartSelectionSquare(const wxPoint& pixel, const VECTOR3& field) override;
    void OnMouseUp(const wxPoint& pixel, const VECTOR3& field) override;

    void SetCreating() { creating = true; }
    void StopDragging() { draggingHandle = false; }
    // The selected box, looked up in its page; null when there is none.
    DrillTextCtrlObj* GetSelection() const;
    int GetSelectionSet() const { return selectionSet; }
    int GetSelectionSubset() const { return selectionSubset; }
    void RecordUndo(bool addOrRemove, bool present);
    void UpdateBoundsFromHandle();
    // Stores a copy of the record at the position (the current one when none) with its own edit control; with
    // select it becomes the selection and its creation one undo step. The stored box.
    DrillTextCtrlObj* AddTextBox(
        const DrillTextCtrlObj& record, bool withText, const CountPosition* where = nullptr, bool select = true);

private:
    DrillSetListSingleton* setList;
    DrillPanel* pageView;
    wxPoint pressPoint;
    VECTOR3 pressFieldPoint;
    int selectedId = 0;
    int selectionSet = 1;
    int selectionSubset = 0;
    bool creating = true;
    bool draggingHandle = false;
    int grabbedHandle = 0;
};
