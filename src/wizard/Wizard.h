#pragma once
// The new-drill wizard: a modal dialog of six chained pages (start, show info, productions, performer sections,
// wardrobe, canvas size) that owns the record of the user's choices and builds the new drill from it on Finish.
// The toolkit's own buttons stay hidden; the pages' skinned buttons drive the same page logic.

#include <wx/wizard.h>

#include <memory>

class NewDrillTarget;
class NewDrillWizardSelections;
class WizardCanvasSize;
class WizardPerformerSections;
class WizardProductionInfo;
class WizardProductionSegments;
class WizardStart;
class WizardWardrobe;

class Wizard : public wxWizard {
public:
    // The parent is the main frame the drill is built in.
    Wizard(wxWindow* parent, bool withStartPage);
    ~Wizard() override;

    NewDrillWizardSelections* GetSelections() const { return m_selections.get(); }
    // Makes the record when there is none.
    void CreateSelections();
    wxWizardPage* GetFirstPage() const { return m_firstPage; }
    bool RunWizard(wxWizardPage* firstPage) override;
    // Shows the first page without a modal loop; the pages then run as in RunWizard (tests drive them).
    void StartModeless();

    WizardStart* GetStartPage() const { return m_start; }
    WizardProductionInfo* GetShowInfoPage() const { return m_info; }
    WizardProductionSegments* GetProductionsPage() const { return m_productions; }
    WizardPerformerSections* GetSectionsPage() const { return m_sections; }
    WizardWardrobe* GetWardrobePage() const { return m_wardrobe; }
    WizardCanvasSize* GetCanvasPage() const { return m_canvas; }

    // The skinned buttons' window ids and the cancel the start page sends.
    void OnButtonBackNext(wxCommandEvent& event);
    void OnButtonCancel(wxCommandEvent& event);
    void OnWizardFinished(wxWizardEvent& event);

private:
    void prv_CreatePages(bool withStartPage);
    void prv_RefreshFrame();

    std::unique_ptr<NewDrillTarget> m_target;
    std::unique_ptr<NewDrillWizardSelections> m_selections;
    wxSizer* m_mainColumn = nullptr;
    wxSizer* m_buttonRow = nullptr;
    wxWizardPage* m_firstPage = nullptr;
    WizardStart* m_start = nullptr;
    WizardProductionInfo* m_info = nullptr;
    WizardProductionSegments* m_productions = nullptr;
    WizardPerformerSections* m_sections = nullptr;
    WizardWardrobe* m_wardrobe = nullptr;
    WizardCanvasSize* m_canvas = nullptr;
    wxDECLARE_EVENT_TABLE();
};
