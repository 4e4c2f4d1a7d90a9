#pragma once
// The flag editor's pane: picks a flag profile, edits a private working copy of it (shape, cloth texture and its
// scale, colour overlay, opacity, pole colour) on the panel's own undo stack, and keeps the result as a "*.flag"
// package in the user's "Flags" folder. The preview shows the working copy spinning on a guard of its own.

#include "tools/ToolPanelEditor.h"
#include "tools/equipment/EditorBurstGate.h"
#include "tools/equipment/EquipmentEditorSession.h"

#include <memory>
#include <vector>
#include <wx/string.h>

class EditorNameEntry;
class EditorPreview;
class EditorProfileControls;
class Flag;
class FlagSingleton;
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

class ToolFEPanel : public ToolPanelEditor {
public:
    ToolFEPanel(wxWindow* mainFrame, ToolFlagEditor* tool);
    ~ToolFEPanel() override;

    void UpdateToolDisplay() override;
    // The flag's textures are made in the field view's context, which undo and redo make current first.
    bool Undo() override;
    bool Redo() override;

    void UpdateEnabledControls();
    void ShowNameEntry(bool open);
    void ShowNameWarning();
    void HideNameWarning();
    void LoadFlagShapes();
    void PopulateFlagListBox();
    void PopulateFlagShapeChoice();
    bool HasUnsavedChanges() const;
    // False only when the user cancels (or a Yes could not save).
    bool AskSaveChanges(EquipmentEditorSession::Answer* answer = nullptr);

    bool SelectFlag(Flag* profile);
    bool LoadNewFlagTemplate();
    bool SetFlagToModel(Flag& flag);
    void RecordFlagChange();
    void DrawPreview(int renderMode);

    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonImport(wxCommandEvent& event);
    void OnButtonExport(wxCommandEvent& event);
    void OnButtonSave(wxCommandEvent& event);
    void OnButtonSaveAs(wxCommandEvent& event);
    void OnListFlag(wxCommandEvent& event);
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
    void OnTextName();
    void OnNewAccept();
    void OnNewCancel();
    void OnClose(wxCloseEvent& event);

    Flag& GetWorkingFlag() const { return *_flag; }
    EditorPreview& GetPreview() const { return *_preview; }
    EditorNameEntry& GetNameEntry() const { return *_nameEntry; }
    EquipmentEditorSession& GetSession() { return _session; }
    const std::vector<wxString>& GetFlagShapes() const { return _flagShapes; }
    wxListBox* GetFlagList() const;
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

private:
    bool prv_Save();
    void prv_TakeWorkingFlag(std::unique_ptr<Flag> flag);
    // Records the step that a burst of one control's changes starts with.
    void prv_RecordBurst(EditorBurstGate& gate);
    void prv_RefreshViews();

    ToolFlagEditor* _tool;
    FlagSingleton* _flags;
    std::unique_ptr<Flag> _flag;
    std::vector<wxString> _flagShapes;
    std::unique_ptr<EditorPreview> _preview;
    bool _restoreOnCancel = true;
    wxString _previousFlagName;
    EquipmentEditorSession _session;
    EditorBurstGate _horizontalSliderBurst;
    EditorBurstGate _horizontalBoxBurst;
    EditorBurstGate _verticalSliderBurst;
    EditorBurstGate _verticalBoxBurst;
    EditorBurstGate _opacityBurst;

    std::unique_ptr<EditorProfileControls> _profiles;
    std::unique_ptr<EditorNameEntry> _nameEntry;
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
