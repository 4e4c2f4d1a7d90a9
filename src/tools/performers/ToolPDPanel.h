#pragma once
// The performance detail panel: three sections ("Equip and Uniform", "Upper Body", "Lower Body") whose controls
// give the selected performers count events spread over the timeline's count range (equipment, texture, uniform,
// body facings, actions and marching style) or change their paths in the current subset (holds, step timing).
// Every refresh shows the first selected performer's values and keeps the count range on the current position.

#include "foundation/CountPosition.h"
#include "widgets/ToolPanel.h"

#include <array>
#include <memory>

class Group;
class ToolPerformanceDetail;
class UAMultipleUndos;
class myButtonArrow;
class myPropertiesButtonHalf;
class mySkinRadioButton;
class mySpinCtrl;
class mySpinCtrlFloat;
class myStaticText;
class wxChoice;
class wxCommandEvent;
class wxListBox;
class wxSpinEvent;

class ToolPDPanel : public ToolPanel {
public:
    explicit ToolPDPanel(wxWindow* parent);
    ~ToolPDPanel() override;

    void UpdateToolDisplay() override;

    // "Equip and Uniform".
    void OnChoiceEquipment(wxCommandEvent& event);
    void OnChoiceEquipmentTexture(wxCommandEvent& event);
    void OnChoiceUniform(wxCommandEvent& event);
    void PopulateEquipmentChoice();
    void PopulateUniformChoice();
    void PopulateEquipmentTextures();
    void PopulateEquipmentTexturesDrumSets(const wxString& select);
    void PopulateEquipmentTexturesFlags(const wxString& select);

    // "Upper Body".
    void OnButtonUpperFacing(wxCommandEvent& event);
    void OnSpinUpperRotation(wxSpinEvent& event);
    void OnRadioFacingType(wxCommandEvent& event);
    void ApplyUpperAction(wxCommandEvent& event);
    void OnButtonApplyUpper(wxCommandEvent& event);
    void ApplyUpperBodyAngle(float angle);
    void PopulateUpperActionListBox();
    void UpdateRadioFacings(int set, int count, Group* selection);

    // "Lower Body".
    void OnButtonLowerFacing(wxCommandEvent& event);
    void OnSpinLowerRotation(wxSpinEvent& event);
    void OnSpinStepoffCount(wxSpinEvent& event);
    void OnSpinEndingHoldLength(wxSpinEvent& event);
    void OnRadioStepTiming(wxCommandEvent& event);
    void OnSpinStepTiming(wxSpinEvent& event);
    void OnRadioMarchingStyle(wxCommandEvent& event);
    void ApplyLowerAction(wxCommandEvent& event);
    void OnButtonApplyLower(wxCommandEvent& event);
    void ApplyLowerBodyAngle(float angle);
    void ApplyStepTiming(float factor);
    void PopulateLowerActionListBox();
    void UpdateHoldSpins();
    void UpdateStepoffSpin(int set, int subset, Group* selection);
    void UpdateEndingHoldSpin(int set, int subset, Group* selection);
    void UpdateRadioStepTiming(Group* selection);
    void UpdateRadioMarchingTechnique(int set, int count, Group* selection);

    int GetFacingType() const { return m_facingType; }
    int GetMarchingStyle() const { return m_marchingStyle; }

    // The controls, for the tests that work the panel as the designer does.
    wxChoice* GetEquipmentChoice() const { return m_equipment; }
    wxChoice* GetUniformChoice() const { return m_uniform; }
    wxChoice* GetTextureChoice() const { return m_texture; }
    myStaticText* GetTextureCaption() const { return m_textureCaption; }
    wxListBox* GetUpperActions() const { return m_upperActions; }
    wxListBox* GetLowerActions() const { return m_lowerActions; }
    myPropertiesButtonHalf* GetApplyUpper() const { return m_applyUpper; }
    myPropertiesButtonHalf* GetApplyLower() const { return m_applyLower; }
    // 1000 to 1015.
    myButtonArrow* GetArrow(int id) const;
    // 1016, 1017, 1019 and 1020 (the last two only with the cascade rows).
    mySpinCtrl* GetSpin(int id) const;
    mySpinCtrlFloat* GetStepTimingSpin() const { return m_timingSpin; }
    // Facing (0, 1703, 1704, 20, 21), step timing (1021 to 1026) and style (1720, 1721) radios.
    mySkinRadioButton* GetRadio(int id) const;

private:
    ToolPerformanceDetail* prv_Tool() const;
    void prv_Bind(bool bind);
    // Hands a change's undo step to the undo list, brings the timeline and models up to date, refreshes and redraws.
    void prv_Close(std::unique_ptr<UAMultipleUndos> step);
    void prv_ApplyAction(wxListBox* list, bool upper);
    // Holds: records the paths of the current subset, lets change() set each selected performer's holds.
    void prv_ChangeHolds(bool start, int value);
    void prv_AddRadios(wxBoxSizer* section, const std::initializer_list<std::pair<int, const char*>>& rows);

    int m_facingType = 0;
    int m_marchingStyle = 1720;
    CountPosition m_lastPosition;

    wxChoice* m_equipment = nullptr;
    wxChoice* m_uniform = nullptr;
    wxChoice* m_texture = nullptr;
    myStaticText* m_textureCaption = nullptr;
    // Upper 1000 to 1007, lower 1008 to 1015.
    std::array<myButtonArrow*, 16> m_arrows {};
    mySpinCtrl* m_upperSpin = nullptr;
    mySpinCtrl* m_lowerSpin = nullptr;
    mySpinCtrl* m_stepoffSpin = nullptr;
    mySpinCtrl* m_endHoldSpin = nullptr;
    mySpinCtrlFloat* m_timingSpin = nullptr;
    std::array<mySkinRadioButton*, 5> m_facingRadios {};
    std::array<mySkinRadioButton*, 6> m_timingRadios {};
    std::array<mySkinRadioButton*, 2> m_styleRadios {};
    wxListBox* m_upperActions = nullptr;
    wxListBox* m_lowerActions = nullptr;
    myPropertiesButtonHalf* m_applyUpper = nullptr;
    myPropertiesButtonHalf* m_applyLower = nullptr;

    wxDECLARE_EVENT_TABLE();
};
