#pragma once
// The main frame's strip of command buttons: each carries the id of its menu command, shows the current tool
// pressed and enables Undo and Redo by what can be undone.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <array>
#include <map>

class wxBitmapButton;
class wxBoxSizer;

struct ToolbarButton {
    wxBitmapButton* button = nullptr;
    // The tool whose being current the button shows; 0 for a command that opens no tool.
    int toolId = 0;
    // off, click, onover, disabled
    std::array<wxImage, 4> images;
};

class MainToolbar : public wxPanel {
public:
    explicit MainToolbar(wxWindow* parent);

    void HighlightTool(int id, bool on);
    void UpdateUndoRedoButtons();

    const std::map<int, ToolbarButton>& GetButtons() const { return m_buttons; }

private:
    void AddButton(int id, const wxString& toolTip, const wxString& bitmapBase, long style = -1);
    void AddDivider();
    void OnEraseBackground(wxEraseEvent& event);

    wxBoxSizer* m_sizer = nullptr;
    wxBitmap m_background;
    std::map<int, ToolbarButton> m_buttons;

    wxDECLARE_EVENT_TABLE();
};
