#pragma once
// The render tool's pane: capture range, capture size, viewpoint, file name and output folder. A capture size
// resizes the field view until the panel closes; a viewpoint places the camera; "Render" performs nothing.

#include "foundation/CountRange.h"
#include "widgets/ToolPanel.h"

#include <wx/gdicmn.h>

class CrvTextCtrl;
class myStaticText;
class mySkinRadioButton;

class ToolRenderPanel : public ToolPanel {
public:
    enum {
        ID_WHOLE_PRODUCTION = 1000,
        ID_PLAYBACK_RANGE = 1001,
        ID_CURRENT_FRAME = 1002,
        ID_800_600 = 1004,
        ID_1280_720 = 1005,
        ID_1920_1080 = 1006,
        ID_VIEW_CURRENT = 1007,
        ID_VIEW_2D_CANVAS = 1008,
        ID_VIEW_LOW_BOX = 1010,
        ID_VIEW_HIGH_BOX = 1011,
    };

    explicit ToolRenderPanel(wxWindow* mainFrame);
    ~ToolRenderPanel() override;

    void UpdateToolDisplay() override;
    void ApplyCaptureSize(int choice);
    void UpdateCaptureRange();
    void UpdateLocationLabel();
    void SetLocation(const wxString& folder);

    void OnRadioCaptureRange(int id);
    void OnRadioCaptureSize(int id);
    void OnRadioViewPoint(int id);
    void OnButtonChangeLocation(wxCommandEvent& event);

    const CountRange& GetCaptureRange() const { return m_range; }
    int GetCaptureRangeChoice() const { return m_rangeChoice; }
    int GetCaptureSizeChoice() const { return m_sizeChoice; }
    const wxString& GetLocation() const { return m_location; }
    myStaticText* GetLocationLabel() const { return m_locationLabel; }
    CrvTextCtrl* GetFileNameField() const { return m_fileName; }
    wxWindow* GetRenderButton() const { return m_render; }
    mySkinRadioButton* GetRadio(int id) const;

private:
    wxWindow* prv_View() const;

    CountRange m_range;
    int m_rangeChoice = ID_PLAYBACK_RANGE;
    int m_sizeChoice = ID_CURRENT_FRAME;
    wxSize m_viewSize;
    wxString m_location;
    std::vector<mySkinRadioButton*> m_radios;
    CrvTextCtrl* m_fileName = nullptr;
    myStaticText* m_locationLabel = nullptr;
    wxWindow* m_change = nullptr;
    wxWindow* m_render = nullptr;
};
