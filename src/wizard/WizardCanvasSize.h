#pragma once
// The wizard's last page ("Step 5"): a canvas file, or a preset or custom size with its grid, floor colour and
// floor image. Its Next button reads "Finish"; leaving the page checks the numbers and stores the choices, or keeps
// the user on the page.

#include "wizard/myWizardPageSimple.h"

#include <array>

class CrvTextCtrl;
class wxChoice;
class wxColourPickerCtrl;

class WizardCanvasSize : public myWizardPageSimple {
public:
    static constexpr int ID_LOAD_CANVAS = 1000;
    static constexpr int ID_BROWSE_IMAGE = 1001;

    explicit WizardCanvasSize(wxWizard* parent);

    // Width, depth, major width, major depth, minor width, minor depth.
    void prv_SetCanvasFields(const wxString& width, const wxString& depth, const wxString& majorWidth,
        const wxString& majorDepth, const wxString& minorWidth, const wxString& minorDepth);
    // Widens each number field to its longest number once its frame can be measured.
    void prv_FitNumberFields();
    // Chooses preset row `row` as the user would.
    void ChoosePreset(int row);

    int GetFieldType() const { return m_fieldType; }
    wxChoice* GetPresetChoice() const { return m_presets; }
    CrvTextCtrl* GetCanvasFileField() const { return m_canvasFile; }
    CrvTextCtrl* GetFloorImageField() const { return m_floorImage; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }
    // 0 width, 1 depth, 2 major width, 3 major depth, 4 minor width, 5 minor depth.
    CrvTextCtrl* GetField(int index) const { return m_fields[index]; }

    void OnPageChanging(wxWizardEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonLoadCanvas(wxCommandEvent& event);
    void OnButtonBrowseImage(wxCommandEvent& event);

private:
    int m_fieldType = 417;
    wxChoice* m_presets = nullptr;
    CrvTextCtrl* m_canvasFile = nullptr;
    CrvTextCtrl* m_floorImage = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    std::array<CrvTextCtrl*, 6> m_fields {};
    wxDECLARE_EVENT_TABLE();
};
