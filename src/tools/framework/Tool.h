#pragma once
// One interactive editing activity: receives the field view's input, draws its overlay and owns the link to its
// panel in the tool pane. Concrete tools derive from it; ToolSingleton makes one of them current.

#include "foundation/VECTOR3.h"

#include <vector>

class ToolPanel;
class wxWindow;

class Tool {
public:
    explicit Tool(bool takesFieldClicks);
    virtual ~Tool();

    virtual bool CanRedo();
    virtual bool CanUndo();
    // Makes the tool's panel as a child of the main frame, keeps it, tells it its tool and returns it.
    ToolPanel* CreatePanel(wxWindow* mainFrame);
    virtual void OnSelectionCleared() { }
    // renderMode: 7168 draw, 7170 pick with OpenGL names (800, the tool id, then the element names).
    virtual void Draw(int renderMode) { }
    // True when the press was consumed.
    virtual bool OnLeftDown(VECTOR3& point) { return false; }
    virtual void OnMouseMotion(VECTOR3 point) { }
    virtual void OnLeftUp(VECTOR3 point) { }
    virtual void SetSelection(int count, const unsigned* names);
    virtual bool IsBusy() { return false; }
    virtual bool HasLocalUndo();
    virtual bool Undo();
    virtual bool Redo();
    virtual void UpdateToolDisplay();

    ToolPanel* GetPanel() const { return m_panel; }
    bool TakesFieldClicks() const { return m_takesFieldClicks; }
    const std::vector<unsigned>& GetPickedNames() const { return m_pickedNames; }
    // Asks the panel to close (it may refuse); true when there is no panel afterwards.
    bool ClosePanel();

    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

protected:
    // The tool's own panel, new, as a child of the main frame; CreatePanel hooks it up to the tool.
    virtual ToolPanel* MakePanel(wxWindow* mainFrame) = 0;
    // What the tool does once its panel is its own and knows it.
    virtual void OnPanelMade() { }
    void SetPanel(ToolPanel* panel) { m_panel = panel; }
    void SetTakesFieldClicks(bool takes) { m_takesFieldClicks = takes; }

private:
    ToolPanel* m_panel = nullptr;
    std::vector<unsigned> m_pickedNames;
    bool m_takesFieldClicks;
};
