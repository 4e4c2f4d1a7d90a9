#pragma once
// The flag editor's pane: picks a flag profile, edits a private working copy of it (shape, cloth texture and its
// scale, colour overlay, opacity, pole colour) on the panel's own undo stack, and keeps the result as a "*.flag"
// package in the user's "Flags" folder. The preview shows the working copy spinning on a guard of its own.

#include "tools/equipment/EditorBurstGate.h"
#include "tools/equipment/ProfileEditorPanel.h"

#include <memory>
#include <vector>
#include <wx/string.h>

class ToolFlagEditor;
class mySkinCheckBox;
class mySkinSliderHorz;
class mySpinCtrl;
class myPropertiesButton;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxSpinEvent;

class ToolFEPanel : public ProfileEditorPanel<Flag> {
public:
    ToolFEPanel(wxWindow* mainFrame, ToolFlagEditor* tool);
    ~ToolFEPanel() override;

    void UpdateToolDisplay() override;
    void LoadFlagShapes();
    void PopulateFlagListBox() { FillProfileList(); }
    void PopulateFlagShapeChoice();

    bool SelectFlag(Flag* profile) { return SelectProfile(profile); }
    bool LoadNewFlagTemplate() { return LoadTemplate(); }
    bool SetFlagToModel(Flag& flag);
    void RecordFlagChange();
    void DrawPreview(int renderMode);

    void OnListFlag(wxCommandEvent& event) { OnListProfile(event); }
    void OnChoiceFlagShape(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);
    void OnButtonRemoveTexture(wxCommandEvent& event);
    void OnSliderHorizontalScale(wxCommandEvent& event);
    void OnSpinHorizontalScale(wxSpinEvent& event);
    void OnSliderVerticalScale(wxCommandEvent& event);
    void OnSpinVerticalScale(wxSpinEvent& event);
    void OnSliderOpacity(wxCommandEvent& event);
    void OnCheckColorOverlay(wxCommandEvent& event);
    void OnColourOverlay(wxColourPickerEvent& event);
    void OnColourPole(wxColourPickerEvent& event);

    Flag& GetWorkingFlag() const { return GetWorking(); }
    const std::vector<wxString>& GetFlagShapes() const { return _flagShapes; }
    wxListBox* GetFlagList() const { return GetProfileList(); }
    wxChoice* GetShapeChoice() const { return _shape; }
    mySkinSliderHorz* GetHorizontalSlider() const { return _horizontalSlider; }
    mySpinCtrl* GetHorizontalBox() const { return _horizontalBox; }
    mySkinSliderHorz* GetVerticalSlider() const { return _verticalSlider; }
    mySpinCtrl* GetVerticalBox() const { return _verticalBox; }
    mySkinSliderHorz* GetOpacitySlider() const { return _opacity; }
    mySkinCheckBox* GetOverlayCheck() const { return _overlay; }
    wxColourPickerCtrl* GetOverlayPicker() const { return _overlayColour; }
    wxColourPickerCtrl* GetPolePicker() const { return _poleColour; }

    // A value of a scale control for a scale (x 100, the fraction dropped).
    static int ScaleToControl(float scale);

protected:
    void WorkingTaken() override;

private:
    // Records the step that a burst of one control's changes starts with.
    void prv_RecordBurst(EditorBurstGate& gate);

    ToolFlagEditor* _tool;
    std::vector<wxString> _flagShapes;
    EditorBurstGate _horizontalSliderBurst;
    EditorBurstGate _horizontalBoxBurst;
    EditorBurstGate _verticalSliderBurst;
    EditorBurstGate _verticalBoxBurst;
    EditorBurstGate _opacityBurst;

    wxChoice* _shape = nullptr;
    myPropertiesButton* _loadTexture = nullptr;
    myPropertiesButton* _removeTexture = nullptr;
    mySkinSliderHorz* _verticalSlider = nullptr;
    mySpinCtrl* _verticalBox = nullptr;
    mySkinSliderHorz* _horizontalSlider = nullptr;
    mySpinCtrl* _horizontalBox = nullptr;
    mySkinCheckBox* _overlay = nullptr;
    wxColourPickerCtrl* _overlayColour = nullptr;
    mySkinSliderHorz* _opacity = nullptr;
    wxColourPickerCtrl* _poleColour = nullptr;
};
