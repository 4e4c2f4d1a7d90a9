#pragma once
// The props editor's pane: creates prop performers, edits every selected prop at once (standing, type, model,
// size, colour, face images), combines several props into one and edits its parts, lists the drill's props, and
// loads and saves props as files. While a prop is current the field view's camera is the panel's: saved once,
// locked in 3D and following the current prop. Every change of the drill is an undo step; a run of changes of
// one dimension is one.

#include "widgets/ToolPanel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CrvTextCtrl;
class Performer;
class PerformerGroup;
class Prop;
class PropBase;
class ToolProps;
class UndoAction;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySpinCtrlFloat;
class myStaticText;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxSpinEvent;

class ToolPrPanel : public ToolPanel {
public:
    enum {
        ID_SPIN_WIDTH = 10,
        ID_SPIN_HEIGHT = 11,
        ID_SPIN_DEPTH = 12,
        ID_LABEL = 1000,
        ID_LIST_PROPS = 1001,
        ID_REPLACE = 1002,
        ID_DUPLICATE = 1003,
        ID_COMBINE = 1004,
        ID_MULTI_MODE = 1005,
        ID_FACE_LOAD = 1282, // + face 0 ... 5
        ID_FACE_CHECK = 1292, // + face 0 ... 5
        // These four equal the toolkit's Open, New, Save and Delete: their handlers end the event, so the frame's
        // commands of the same ids never see it.
        ID_LOAD = 5000,
        ID_NEW = 5002,
        ID_SAVE = 5003,
        ID_DELETE = 5038,
    };
    static constexpr int kFaceCount = 6;
    // Which coalescing edit recorded the last undo step.
    enum CoalescedKind { kNone = 0, kWidth = 1, kHeight = 2, kDepth = 3 };

    explicit ToolPrPanel(wxWindow* mainFrame);
    ~ToolPrPanel() override;

    void SetTool(ToolProps* tool) { m_tool = tool; }
    void UpdateToolDisplay() override;
    void RefreshPropGroup();

    std::shared_ptr<Performer> GetCurrentPerformer() const;
    std::string GetCurrentPropName() const;
    PropBase* GetCurrentProp(bool topLevel) const;
    Prop* GetCurrentSingleProp(bool topLevel) const;
    Prop* GetDisplayProp() const;
    std::vector<PropBase*> GetEditedPropBases() const;
    std::vector<Prop*> GetEditedProps() const;
    bool AllEditedAreModels() const;
    bool AllSelectedAreCombined() const;
    void SetSelectedPropsDrawn(bool drawn);
    void EnableFaceRows(bool enable, bool includeSixth);
    void EnableStandingControls(bool enable);
    void SetChildIndex(int index) { m_childIndex = index; }
    int GetChildIndex() const { return m_childIndex; }
    int GetCurrentIndex() const { return m_currentIndex; }
    bool IsCombinedEditMode() const { return m_combinedEdit; }
    bool IsCameraTaken() const { return m_cameraTaken; }
    const PerformerGroup& GetPropGroup() const { return *m_propGroup; }

    // Records the undo step of an edit before it changes anything: of every selected prop (all) or of the current
    // prop performer's whole prop; a coalescing edit of the same kind right after the last one records nothing.
    void RecordPropUndo(bool all, bool coalesce, int kind);
    std::unique_ptr<UndoAction> BuildChangeUndo(bool all) const;
    void CreateProp(bool duplicate);
    bool ConfirmCombine();

    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDuplicate(wxCommandEvent& event);
    void OnButtonCombine(wxCommandEvent& event);
    void OnButtonMultiMode(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonNext(wxCommandEvent& event);
    void OnButtonPrevious(wxCommandEvent& event);
    void OnButtonLoadProp(wxCommandEvent& event);
    void OnButtonReplace(wxCommandEvent& event);
    void OnButtonSaveProp(wxCommandEvent& event);
    void OnButtonLoadtexture(wxCommandEvent& event);
    void OnListProps(wxCommandEvent& event);
    void OnTextLabel(wxCommandEvent& event);
    void OnCheckStanding(wxCommandEvent& event);
    void OnChoiceType(wxCommandEvent& event);
    void OnChoiceModel(wxCommandEvent& event);
    void OnSpinWidth(wxSpinEvent& event);
    void OnSpinHeight(wxSpinEvent& event);
    void OnSpinDepth(wxSpinEvent& event);
    void OnColourChanged(wxColourPickerEvent& event);
    void OnCheckFaceTexture(wxCommandEvent& event);

    // The controls, for the tests that work the panel as the user does.
    myPropertiesButtonHalf* GetNewButton() const { return m_new; }
    myPropertiesButton* GetCombineButton() const { return m_combine; }
    myPropertiesButton* GetMultiModeButton() const { return m_multiMode; }
    myPropertiesButtonHalf* GetPreviousButton() const { return m_previous; }
    myPropertiesButtonHalf* GetNextButton() const { return m_next; }
    myPropertiesButtonHalf* GetLoadButton() const { return m_load; }
    myPropertiesButtonHalf* GetReplaceButton() const { return m_replace; }
    CrvTextCtrl* GetLabelField() const { return m_label; }
    mySkinCheckBox* GetStandingCheck() const { return m_standing; }
    wxChoice* GetTypeChoice() const { return m_type; }
    wxChoice* GetModelChoice() const { return m_model; }
    mySpinCtrlFloat* GetSpin(int id) const;
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }
    wxListBox* GetPropsList() const { return m_list; }
    mySkinCheckBox* GetFaceCheck(int face) const { return m_faces[static_cast<size_t>(face)].check; }
    myPropertiesButtonHalf* GetFaceLoad(int face) const { return m_faces[static_cast<size_t>(face)].load; }
    myStaticText* GetFaceFile(int face) const { return m_faces[static_cast<size_t>(face)].file; }

private:
    struct FaceRow {
        myStaticText* label = nullptr;
        myPropertiesButtonHalf* load = nullptr;
        mySkinCheckBox* check = nullptr;
        myStaticText* file = nullptr;
    };

    wxSizer* BuildFaceRow(int face);
    void PopulateModelChoice();
    void prv_ShowProp();
    void prv_ShowNoProp();
    void prv_TakeCamera();
    void prv_GiveCameraBack();
    void prv_Step(int delta);
    void prv_SetSize(int axis, float feet, int kind);
    void prv_LeaveCombinedEdit();
    void prv_Redraw();
    void prv_GiveLoadedProp(std::unique_ptr<PropBase> prop);
    std::shared_ptr<Performer> prv_ListedPerformer(int at) const;

    ToolProps* m_tool = nullptr;
    std::unique_ptr<PerformerGroup> m_propGroup;
    int m_currentIndex = 0;
    int m_childIndex = 0;
    bool m_combinedEdit = false;
    bool m_cameraTaken = false;
    UndoAction* m_lastCoalesced = nullptr;
    int m_lastCoalescedKind = kNone;

    myPropertiesButtonHalf* m_new = nullptr;
    myPropertiesButton* m_combine = nullptr;
    myPropertiesButton* m_multiMode = nullptr;
    CrvTextCtrl* m_label = nullptr;
    myPropertiesButtonHalf* m_previous = nullptr;
    myPropertiesButtonHalf* m_next = nullptr;
    myStaticText* m_standingCaption = nullptr;
    mySkinCheckBox* m_standing = nullptr;
    wxChoice* m_type = nullptr;
    wxChoice* m_model = nullptr;
    mySpinCtrlFloat* m_width = nullptr;
    mySpinCtrlFloat* m_height = nullptr;
    mySpinCtrlFloat* m_depth = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    std::array<FaceRow, kFaceCount> m_faces {};
    wxListBox* m_list = nullptr;
    myPropertiesButtonHalf* m_load = nullptr;
    myPropertiesButtonHalf* m_save = nullptr;
    myPropertiesButtonHalf* m_replace = nullptr;
    myPropertiesButtonHalf* m_duplicate = nullptr;
    myPropertiesButtonHalf* m_delete = nullptr;

    wxDECLARE_EVENT_TABLE();
};
