#pragma once
// The canvas editor's pane: presets, canvas files and the floor image; size and colours; grid alignment and
// distances; grid numbering of a custom canvas. Every control edits the canvas model at once; size, type, grid and
// colour edits go on the panel's own undo stack, and the edits of a canvas file are guarded by the unsaved-changes
// question.

#include "tools/framework/ToolPanelEditor.h"

class CanvasGridNumbering;
class CanvasGridNumberingSide;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myStaticText;
class wxBoxSizer;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinEvent;

class ToolCEPanel : public ToolPanelEditor {
public:
    // The spin controls' window ids, by which the event table routes them.
    enum {
        ID_DEPTH_FEET = 0,
        ID_DEPTH_INCHES = 1,
        ID_WIDTH_FEET = 2,
        ID_WIDTH_INCHES = 3,
        ID_DEPTH_MAJOR_FEET = 4,
        ID_DEPTH_MAJOR_INCHES = 5,
        ID_DEPTH_DIVISIONS = 6,
        ID_WIDTH_MAJOR_FEET = 7,
        ID_WIDTH_MAJOR_INCHES = 8,
        ID_WIDTH_DIVISIONS = 9,
        ID_DEPTH_MINOR = 10,
        ID_WIDTH_MINOR = 11,
        ID_ALIGN_DEPTH_FEET = 12,
        ID_ALIGN_DEPTH_INCHES = 13,
        ID_ALIGN_WIDTH_FEET = 14,
        ID_ALIGN_WIDTH_INCHES = 15,
        ID_STARTING_VALUE = 16,
        ID_INCREMENT = 17,
    };
    // The panel's own axis codes.
    enum { AXIS_WIDTH = 10, AXIS_DEPTH = 11 };

    explicit ToolCEPanel(wxWindow* mainFrame);
    ~ToolCEPanel() override;

    void UpdateToolDisplay() override;
    // The field view's context is made current first: undoing a preset may load the floor image again.
    bool Undo() override;
    bool Redo() override;

    // The canvas belongs to a file and its edits since the last load or save are not in it.
    bool HasUnsavedChanges() const;
    // Nothing unsaved, or the user chose No (the edits are given up) or Yes and the canvas was saved: true. Cancel,
    // or Yes with the save cancelled or failed: false. pressed (when given) tells the button.
    enum class Pressed { None, Yes, No, Cancel };
    bool AskToSaveChanges(Pressed* pressed = nullptr);

    void FillAlignWidthChoice();
    void FillAlignDepthChoice();
    void UpdateFieldDimensions(int axis, float feet);
    void UpdateMinorGridDimensions(int axis, float feet);

    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonLoadCanvas(wxCommandEvent& event);
    void OnButtonSaveCanvas(wxCommandEvent& event);
    void OnCheckUseImageMap(wxCommandEvent& event);
    void OnButtonClearImage(wxCommandEvent& event);
    void OnButtonLoadImage(wxCommandEvent& event);
    void OnSpinWidthFeet(wxSpinEvent& event);
    void OnSpinWidthInches(wxSpinEvent& event);
    void OnSpinDepthFeet(wxSpinEvent& event);
    void OnSpinDepthInches(wxSpinEvent& event);
    void OnButtonResetColours(wxCommandEvent& event);
    void OnColourCanvas(wxColourPickerEvent& event);
    void OnColourYardline(wxColourPickerEvent& event);
    void OnColourHash(wxColourPickerEvent& event);
    void OnColourMajorGrid(wxColourPickerEvent& event);
    void OnColourMinorGrid(wxColourPickerEvent& event);
    void OnChoiceAlignWidth(wxCommandEvent& event);
    void OnChoiceAlignDepth(wxCommandEvent& event);
    void OnSpinAlignWidth(wxSpinEvent& event);
    void OnSpinAlignDepth(wxSpinEvent& event);
    void OnRadioWidthByMeasurement(wxCommandEvent& event);
    void OnRadioWidthByDivisions(wxCommandEvent& event);
    void OnRadioDepthByMeasurement(wxCommandEvent& event);
    void OnRadioDepthByDivisions(wxCommandEvent& event);
    void OnSpinWidthMajorFeet(wxSpinEvent& event);
    void OnSpinWidthMajorInches(wxSpinEvent& event);
    void OnSpinDepthMajorFeet(wxSpinEvent& event);
    void OnSpinDepthMajorInches(wxSpinEvent& event);
    void OnSpinWidthDivisions(wxSpinEvent& event);
    void OnSpinDepthDivisions(wxSpinEvent& event);
    void OnSpinWidthMinor(wxSpinEvent& event);
    void OnSpinDepthMinor(wxSpinEvent& event);
    void OnRadioNumberingSide(wxCommandEvent& event);
    void OnChoiceNumberingType(wxCommandEvent& event);
    void OnCheckCentered(wxCommandEvent& event);
    void OnSpinStartingValue(wxSpinEvent& event);
    void OnSpinIncrement(wxSpinEvent& event);
    void OnRadioAscDesc(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    // For the tests, which work the controls as the user does.
    wxChoice* GetPresetChoice() const { return m_preset; }
    wxChoice* GetAlignWidthChoice() const { return m_alignWidth; }
    wxChoice* GetAlignDepthChoice() const { return m_alignDepth; }
    wxChoice* GetNumberingTypeChoice() const { return m_numberingType; }
    mySpinCtrl* GetSpin(int id) const;
    wxColourPickerCtrl* GetColourPicker(int colourId) const;
    myPropertiesButton* GetLoadCanvasButton() const { return m_loadCanvas; }
    myPropertiesButton* GetSaveCanvasButton() const { return m_saveCanvas; }
    myPropertiesButton* GetResetColoursButton() const { return m_resetColours; }
    myPropertiesButtonHalf* GetClearImageButton() const { return m_clearImage; }
    myPropertiesButtonHalf* GetLoadImageButton() const { return m_loadImage; }
    mySkinCheckBox* GetUseImageMapCheck() const { return m_useImageMap; }
    mySkinCheckBox* GetCentredCheck() const { return m_centred; }
    myStaticText* GetFloorImageLabel() const { return m_floorImage; }
    mySkinRadioButton* GetRadio(const char* caption, int axis) const;
    bool IsNumberGroupShown() const;
    int GetNumberingSideIndex() const { return m_sideIndex; }

private:
    void prv_UpdatePresetChoice();
    void prv_UpdateAlignWidth(float width);
    void prv_UpdateAlignDepth(float depth);
    void prv_ShowNumberOptions(bool show);
    void prv_SetFeetInches(int feetId, int inchesId, float feet);
    float prv_ReadFeetInches(int feetId, int inchesId) const;
    void prv_OnColour(int colourId, const wxColour& colour);
    void prv_OnMajorDistance(int axis, int feetId, int inchesId, const mySkinRadioButton* byMeasurement);
    void prv_OnDivisions(int axis, int countId, const mySkinRadioButton* byCount);
    void prv_OnMinor(int axis, int spinId);
    void prv_SetMeasurementMode(int axis, bool byMeasurement);
    void prv_AfterNumberingEdit();
    // False, after telling the user and showing the model's values again, when the canvas cannot take them.
    bool prv_Accept(float width, float depth, const float major[2], const int minor[2]);
    CanvasGridNumberingSide& prv_Side();
    void prv_Redraw();
    wxWindow* prv_Frame() const;

    CanvasGridNumbering* m_numbering = nullptr;
    int m_sideIndex = 1;

    wxChoice* m_preset = nullptr;
    myPropertiesButton* m_loadCanvas = nullptr;
    myPropertiesButton* m_saveCanvas = nullptr;
    mySkinCheckBox* m_useImageMap = nullptr;
    myPropertiesButtonHalf* m_clearImage = nullptr;
    myPropertiesButtonHalf* m_loadImage = nullptr;
    myStaticText* m_floorImage = nullptr;
    myPropertiesButton* m_resetColours = nullptr;
    wxColourPickerCtrl* m_canvasColour = nullptr;
    wxColourPickerCtrl* m_yardlineColour = nullptr;
    wxColourPickerCtrl* m_hashColour = nullptr;
    wxColourPickerCtrl* m_majorColour = nullptr;
    wxColourPickerCtrl* m_minorColour = nullptr;
    wxChoice* m_alignWidth = nullptr;
    wxChoice* m_alignDepth = nullptr;
    mySkinRadioButton* m_widthByMeasurement = nullptr;
    mySkinRadioButton* m_widthByDivisions = nullptr;
    mySkinRadioButton* m_depthByMeasurement = nullptr;
    mySkinRadioButton* m_depthByDivisions = nullptr;
    mySkinRadioButton* m_front = nullptr;
    mySkinRadioButton* m_side = nullptr;
    wxChoice* m_numberingType = nullptr;
    mySkinCheckBox* m_centred = nullptr;
    mySkinRadioButton* m_ascending = nullptr;
    mySkinRadioButton* m_descending = nullptr;
    wxBoxSizer* m_numberingSection = nullptr;
    wxBoxSizer* m_numberGroup = nullptr;

    wxDECLARE_EVENT_TABLE();
};
