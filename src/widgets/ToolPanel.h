#pragma once
// The base of every panel of the tool pane (and of the information and timeline panels): a faded skinned
// background, up to four collapsible sections under skinned headers, and scrolling of the content by dragging
// the background, by the wheel or by an optional skinned slider.

#include <wx/panel.h>

#include <array>

class Tool;
class wxBoxSizer;
class wxSkinButton;
class wxSkinSlider;

class ToolPanel : public wxPanel {
public:
    static constexpr int kPanelWidth = 155;
    static constexpr int kSliderWidth = 13;
    static constexpr int kSliderX = 142;

    ToolPanel(wxWindow* parent, bool withScrollSlider);
    ~ToolPanel() override;

    virtual bool CanRedo() { return false; }
    virtual bool CanUndo() { return false; }
    virtual void PaintBackground(wxDC& dc);
    virtual bool HasLocalUndo() { return false; }
    virtual void OnPaint(wxPaintEvent& event);
    virtual bool Undo() { return false; }
    virtual bool Redo() { return false; }
    // Brings the controls in line with the drill and the selection; concrete panels override it.
    virtual void UpdateToolDisplay() { }

    // The tool that made the panel, which its handlers act on; not owned (the tool owns the panel).
    void SetOwnerTool(Tool* tool) { m_ownerTool = tool; }
    Tool* GetOwnerTool() const { return m_ownerTool; }

    void SetFocus() override;
    bool Layout() override;

    // The first call creates the section under the (already translated) caption; later calls do nothing.
    wxBoxSizer* GetFirstSection(const wxString& caption) { return prv_Section(0, caption); }
    wxBoxSizer* GetSecondSection(const wxString& caption) { return prv_Section(1, caption); }
    wxBoxSizer* GetThirdSection(const wxString& caption) { return prv_Section(2, caption); }
    wxBoxSizer* GetFourthSection(const wxString& caption) { return prv_Section(3, caption); }
    void LayoutSections();
    void EnableSection(int index, bool enable);
    void CollapseFirstSection(bool hideHeader) { prv_Collapse(0, hideHeader); }
    void CollapseSecondSection(bool hideHeader) { prv_Collapse(1, hideHeader); }
    void CollapseThirdSection(bool hideHeader) { prv_Collapse(2, hideHeader); }
    void ExpandFirstSection() { prv_Expand(0); }
    void ExpandSecondSection() { prv_Expand(1); }
    void ExpandThirdSection() { prv_Expand(2); }
    void ScrollContent(int delta);

    int GetScrollOffset() const { return m_scrollOffset; }
    wxSkinSlider* GetScrollSlider() const { return m_slider; }
    wxSkinButton* GetSectionHeader(int index) const;
    bool IsSectionShown(int index) const;
    bool IsDragging() const { return m_dragging; }

private:
    wxBoxSizer* prv_Section(int index, const wxString& caption);
    void prv_Collapse(int index, bool hideHeader);
    void prv_Expand(int index);
    void prv_SetHeaderLook(int index, bool expanded);
    int prv_ScrollRange() const;
    void prv_PlaceContent();
    void prv_ReleaseCapture();
    void prv_OnClose(wxCloseEvent& event);
    void prv_OnHeader(wxCommandEvent& event);
    void prv_OnMouseDown(wxMouseEvent& event);
    void prv_OnMouseUp(wxMouseEvent& event);
    void prv_OnMotion(wxMouseEvent& event);
    void prv_OnWheel(wxMouseEvent& event);
    void prv_OnKillFocus(wxFocusEvent& event);
    void prv_OnSlider(wxCommandEvent& event);
    void prv_OnScroll(wxScrollWinEvent& event);

    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_topSizer = nullptr;
    std::array<wxSkinButton*, 4> m_headers {};
    std::array<wxBoxSizer*, 4> m_sections {};
    wxSkinSlider* m_slider = nullptr;
    std::array<bool, 4> m_headerHidden {};
    int m_dragStartY = 0;
    int m_scrollOffset = 0;
    bool m_dragging = false;
    Tool* m_ownerTool = nullptr;
};
