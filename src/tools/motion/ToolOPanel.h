#pragma once
// The selection ordering panel: the picked group's name, the selection in order, and the order changes (move one
// up or down, remove one, sort by form, x or y, reverse, A-B straight and loop, and sliding the order round).

#include "widgets/ToolPanel.h"

#include <array>

class CrvTextCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class wxListBox;
class wxSkinSlider;

class ToolOPanel : public ToolPanel {
public:
    explicit ToolOPanel(wxWindow* mainFrame);
    ~ToolOPanel() override;

    void UpdateToolDisplay() override;

    CrvTextCtrl* GetGroupNameText() const { return m_groupName; }
    wxListBox* GetList() const { return m_list; }
    myPropertiesButtonHalf* GetMoveUpButton() const { return m_up; }
    myPropertiesButtonHalf* GetMoveDownButton() const { return m_down; }
    myPropertiesButtonHalf* GetRemoveButton() const { return m_remove; }
    // Sort by Form, Sort Horizontal, Sort Vertical, Reverse Order, A-B Straight, A-B Loop.
    myPropertiesButton* GetOrderButton(int index) const { return m_order[index]; }
    wxSkinSlider* GetSlider() const { return m_slider; }
    int GetRememberedSlide() const { return m_lastSlide; }

    void OnListSelection(wxCommandEvent& event);
    void OnButtonMoveUp(wxCommandEvent& event);
    void OnButtonMoveDown(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnButtonSortByForm(wxCommandEvent& event);
    void OnButtonSortHorizontal(wxCommandEvent& event);
    void OnButtonSortVertical(wxCommandEvent& event);
    void OnButtonReverseOrder(wxCommandEvent& event);
    void OnButtonABStraight(wxCommandEvent& event);
    void OnButtonABLoop(wxCommandEvent& event);
    void OnSliderSlideOrder(wxCommandEvent& event);

private:
    void prv_Bind(bool bind);
    void prv_Refresh();

    CrvTextCtrl* m_groupName = nullptr;
    wxListBox* m_list = nullptr;
    myPropertiesButtonHalf* m_up = nullptr;
    myPropertiesButtonHalf* m_down = nullptr;
    myPropertiesButtonHalf* m_remove = nullptr;
    std::array<myPropertiesButton*, 6> m_order {};
    wxSkinSlider* m_slider = nullptr;
    int m_lastSlide = 0;
};
