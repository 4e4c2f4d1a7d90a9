#pragma once
// The show manager's pane: the show's title, performing unit and notes; the order of its productions (add,
// prefix, delete, move, load one from its drill file or from any drill file); and the loaded production's name,
// writer, starting set, music and ensemble, with copying the boundary set of a neighbouring production. Nothing
// here records an undo step: the edits reach the disk with the next save of the drill.

#include "widgets/ToolPanel.h"

#include <optional>

class CrvTextCtrl;
class DrillFrame;
class ProductionInfo;
class ToolShowManager;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySpinCtrl;
class myStaticText;
class wxListBox;
class wxSpinEvent;

class ToolSMPanel : public ToolPanel {
public:
    enum {
        ID_SHOW_TITLE = 0,
        ID_PERFORMING_UNIT = 1,
        ID_NOTES = 2,
        ID_LOAD_PRODUCTION = 4,
        ID_SEGMENT_NAME = 5,
        ID_DRILL_WRITER = 6,
        ID_STARTING_SET = 7,
        ID_MUSIC = 8,
        ID_MUSIC_LOAD = 9,
        ID_MUSIC_CLEAR = 10,
        ID_ADD_PRODUCTION = 11,
        ID_ADD_EXTERNAL = 12,
        ID_PREFIX_PRODUCTION = 13,
        ID_DELETE_PRODUCTION = 14,
        ID_UPDATE_FIRST_SET = 15,
        ID_UPDATE_LAST_SET = 16,
        ID_FIND_CRV = 17,
    };

    ToolSMPanel(wxWindow* parent, ToolShowManager* tool);
    ~ToolSMPanel() override;

    void UpdateToolDisplay() override;
    void PopulateProductionListBox();

    // The production operations. Opening asks to save the loaded drill's changes unless the caller has asked
    // already; true when the selected production's drill is loaded (read or created) afterwards.
    bool OpenSelectedProduction(bool askToSave = true);
    // Reads a chosen drill file as a production of this show; true when it was read.
    bool LoadExternalProduction();
    // The production title a drill file stores; nothing when it cannot be read.
    static std::optional<wxString> GetProductionName(const wxString& path);

    int GetSelectedProduction() const { return m_selected; }
    bool IsBusy() const { return m_busy; }

    // The controls, for the handlers' callers (the tests drive the panel as the user does).
    wxWindow* GetControl(int id) const;
    wxListBox* GetProductionList() const { return m_list; }
    mySpinCtrl* GetStartingSetSpin() const { return m_startingSet; }
    myStaticText* GetProductionCountReadout() const { return m_count; }
    myStaticText* GetLastSavedReadout() const { return m_lastSaved; }
    myStaticText* GetLoadedReadout() const { return m_loaded; }
    myPropertiesButtonHalf* GetUpButton() const { return m_up; }
    myPropertiesButtonHalf* GetDownButton() const { return m_down; }
    myPropertiesButtonHalf* GetEnsembleLoadButton() const { return m_ensembleLoad; }
    myPropertiesButtonHalf* GetEnsembleSaveButton() const { return m_ensembleSave; }

    void OnShowTitle(wxCommandEvent& event);
    void OnPerformingUnit(wxCommandEvent& event);
    void OnShowNotes(wxCommandEvent& event);
    void OnFindCrvFile(wxCommandEvent& event);
    void OnListBoxProduction(wxCommandEvent& event);
    void OnButtonMoveUp(wxCommandEvent& event);
    void OnButtonMoveDown(wxCommandEvent& event);
    void OnButtonLoadProduction(wxCommandEvent& event);
    void OnButtonAddProduction(wxCommandEvent& event);
    void OnAddExternalProduction(wxCommandEvent& event);
    void OnButtonPrefixProduction(wxCommandEvent& event);
    void OnButtonDeleteProduction(wxCommandEvent& event);
    void OnSegmentName(wxCommandEvent& event);
    void OnDrillWriter(wxCommandEvent& event);
    void OnSpinStartingSet(wxSpinEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);
    void OnButtonEnsembleSave(wxCommandEvent& event);
    void OnButtonMusicLoad(wxCommandEvent& event);
    void OnButtonMusicClear(wxCommandEvent& event);
    void OnButtonUpdateFirstSet(wxCommandEvent& event);
    void OnButtonUpdateLastSet(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

private:
    void prv_Build();
    // The production's drill is missing: it is made from the loaded drill (the answer No).
    bool prv_CreateMissingProduction();
    // Copies the boundary set of the neighbouring production (first: the previous one's last set into set 1).
    void prv_CopyBoundarySet(bool first);
    void prv_Relayout();

    ToolShowManager* m_tool = nullptr;
    DrillFrame* m_frame = nullptr;
    ProductionInfo* m_show = nullptr;
    int m_selected = 0;
    bool m_busy = false;

    CrvTextCtrl* m_showTitle = nullptr;
    CrvTextCtrl* m_performingUnit = nullptr;
    CrvTextCtrl* m_notes = nullptr;
    myStaticText* m_count = nullptr;
    myStaticText* m_lastSaved = nullptr;
    myPropertiesButton* m_findCrv = nullptr;
    myStaticText* m_loaded = nullptr;
    wxListBox* m_list = nullptr;
    myPropertiesButtonHalf* m_up = nullptr;
    myPropertiesButtonHalf* m_down = nullptr;
    myPropertiesButtonHalf* m_loadProduction = nullptr;
    myPropertiesButton* m_add = nullptr;
    myPropertiesButton* m_addExternal = nullptr;
    myPropertiesButton* m_prefix = nullptr;
    myPropertiesButton* m_delete = nullptr;
    CrvTextCtrl* m_segmentName = nullptr;
    CrvTextCtrl* m_writer = nullptr;
    mySpinCtrl* m_startingSet = nullptr;
    myPropertiesButtonHalf* m_ensembleLoad = nullptr;
    myPropertiesButtonHalf* m_ensembleSave = nullptr;
    CrvTextCtrl* m_music = nullptr;
    myPropertiesButtonHalf* m_musicLoad = nullptr;
    myPropertiesButtonHalf* m_musicClear = nullptr;
    myPropertiesButton* m_updateFirst = nullptr;
    myPropertiesButton* m_updateLast = nullptr;

    wxDECLARE_EVENT_TABLE();
};
