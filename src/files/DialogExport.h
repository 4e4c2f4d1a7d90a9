#pragma once
// The export dialog: the user checks parts of the open production (its drill, canvas, props, profiles, music,
// uniforms) and writes them into one show archive. The rows and the archive writing live in ExportSelection;
// this window only shows the rows, asks for the file and reports the result.

#include "files/ExportSelection.h"
#include "files/ProductionInfo.h"
#include "files/ShowArchive.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <functional>
#include <vector>

class wxButton;
class wxCheckListBox;
class wxStaticText;

class DialogExport : public wxDialog {
public:
    // show is the open show (the export reduces it to the current production and restores it through open,
    // which reopens a drill the way the main frame's Load does).
    DialogExport(wxWindow* parent, ProductionInfo& show, ShowArchive::DrillOpener open, wxWindowID id = wxID_ANY,
        const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxSize(580, 338), long style = 0);
    ~DialogExport() override;

    // The export-production command: makes sure the production is saved (asking "Save?" when saveNeeded; save
    // runs the main frame's save and tells whether the drill is now on disk), then shows the dialog modally.
    // Returns the dialog's return code, or -1 when no dialog was shown.
    static int RunExportProduction(wxWindow* parent, bool saveNeeded, const std::function<bool()>& save,
        ProductionInfo& show, const ShowArchive::DrillOpener& open);

    void OnItemSelected(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSelectNone(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);

    const std::vector<ExportItem>& GetItems() const { return m_items; }
    wxCheckListBox* GetCheckList() const { return m_checkList; }
    wxStaticText* GetDescription() const { return m_description; }
    wxButton* GetAllButton() const { return m_all; }
    wxButton* GetNoneButton() const { return m_none; }
    wxButton* GetExportButton() const { return m_export; }
    wxButton* GetCancelButton() const { return m_cancel; }

private:
    void PopulateCheckList();
    void CreateBackground();
    void prv_End(int code);

    ProductionInfo& m_show;
    ShowArchive::DrillOpener m_open;
    std::vector<ExportItem> m_items;
    wxBitmap m_background;
    wxCheckListBox* m_checkList = nullptr;
    wxStaticText* m_description = nullptr;
    wxButton* m_all = nullptr;
    wxButton* m_none = nullptr;
    wxButton* m_export = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_EVENT_TABLE();
};
