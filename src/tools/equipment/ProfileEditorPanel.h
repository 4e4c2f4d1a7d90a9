#pragma once
// The half of the drum-set and flag editor panes that is the same for either kind of profile: the working copy,
// the import candidate, and the profiles of the kind behind the list, all typed. What differs between the kinds
// (how a package is read and written, the calls of the kind's library) is the kind's ProfileKind, made beside the
// two instantiations.

#include "tools/equipment/EquipmentEditorPanel.h"

#include <memory>
#include <vector>

class DrumSet;
class Flag;

template <class Profile> struct ProfileKind;

template <class Profile> class ProfileEditorPanel : public EquipmentEditorPanel {
public:
    ~ProfileEditorPanel() override;

    Profile& GetWorking() const { return *_working; }
    // Loads a copy of the library's profile as the working one; false without a profile or the preview's model.
    bool SelectProfile(Profile* profile);
    // A fresh, unnamed and editable working profile from the kind's template; false when the template failed.
    bool LoadTemplate() override;

protected:
    ProfileEditorPanel(wxWindow* mainFrame, const Kind& kind);

    // The working profile was replaced (the old one unloaded, its history dropped).
    virtual void WorkingTaken() = 0;

    wxString GetWorkingName() const override;
    wxString GetWorkingCreator() const override;
    bool IsWorkingEditable() const override;
    wxFileName GetWorkingFileName() const override;
    void SetWorkingFileName(const wxFileName& file) override;
    void SetWorkingHeader(const wxString& name, const wxString& creator, bool editable) override;
    bool WriteWorking(const wxFileName& file) override;

    std::vector<wxString> ListProfiles() override;
    bool ListsProfileAt(int row) const override;
    void SelectListedProfile(int row) override;
    bool HasProfile(const wxString& name) const override;
    bool SelectProfileNamed(const wxString& name) override;
    bool SelectDefaultProfile() override;
    void RescanProfiles() override;
    void ProfileRewritten(const wxString& name) override;
    void RemoveProfile(const wxString& name) override;

    bool LoadCandidate(const wxFileName& file) override;
    wxString GetCandidateName() const override;
    bool WriteCandidate(const wxFileName& file) override;
    void TakeCandidate() override;
    void DropCandidate() override;

    std::unique_ptr<Profile> _working;

private:
    void prv_TakeWorking(std::unique_ptr<Profile> profile);

    // The profile each row of the list stands for, as last filled, and its name then.
    struct Listed {
        Profile* profile;
        wxString name;
    };

    std::unique_ptr<Profile> _candidate;
    std::vector<Listed> _listed;
};

extern template class ProfileEditorPanel<DrumSet>;
extern template class ProfileEditorPanel<Flag>;
