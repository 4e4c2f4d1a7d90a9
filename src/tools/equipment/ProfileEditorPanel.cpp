#include "tools/equipment/ProfileEditorPanel.h"

#include "equipment/DrumSet.h"
#include "equipment/DrumSetSingleton.h"
#include "equipment/Flag.h"
#include "equipment/FlagSingleton.h"
#include "view/ModelControl.h"

#include <wx/log.h>

template <> struct ProfileKind<DrumSet> {
    using Library = DrumSetSingleton;
    static constexpr const char* kSelectWhere = "ToolDEPanel::SelectDrumSet";
    static constexpr const char* kTemplateWhere = "ToolDEPanel::LoadNewDrumSetTemplate";

    static Library& Profiles() { return *DrumSetSingleton::GetInstance(); }
    static bool Read(DrumSet& profile, const wxFileName& file) { return profile.LoadDrumSet(file, true); }
    static bool Write(DrumSet& profile, const wxFileName& file) { return profile.SaveDrumSet(file); }
    static constexpr const char* kMissingWarning
        = "ToolDEPanel::PopulateDrumSetListBox drumSetProfile(%i) doesn't exist";

    static DrumSet* At(Library& profiles, int index) { return profiles.GetDrumSetAt(index); }
    static DrumSet* Find(Library& profiles, const wxString& name) { return profiles.FindDrumSetProfile(name); }
    static DrumSet* Default(Library& profiles) { return profiles.GetDefaultDrumSet(); }
    static void Rescan(Library& profiles) { profiles.LoadDrumSetProfiles(); }
    // The list reads the package anew; performers get the new textures when they next load the set.
    static void Rewritten(Library& profiles, const wxString& name)
    {
        profiles.DeleteDrumSet(name);
        profiles.LoadDrumSetProfiles();
    }
    static void Remove(Library& profiles, const wxString& name) { profiles.DeleteDrumSet(name); }
};

template <> struct ProfileKind<Flag> {
    using Library = FlagSingleton;
    static constexpr const char* kSelectWhere = "ToolFEPanel::SelectFlag";
    static constexpr const char* kTemplateWhere = "ToolFEPanel::LoadNewFlagTemplate";
    static constexpr const char* kMissingWarning = nullptr;

    static Library& Profiles() { return *FlagSingleton::GetInstance(); }
    static bool Read(Flag& profile, const wxFileName& file) { return profile.LoadFlag(file, true); }
    static bool Write(Flag& profile, const wxFileName& file) { return profile.SaveFlag(file); }
    static Flag* At(Library& profiles, int index) { return profiles.GetFlagAt(index); }
    static Flag* Find(Library& profiles, const wxString& name) { return profiles.FindFlagProfile(name); }
    static Flag* Default(Library& profiles) { return profiles.GetDefaultFlag(); }
    static void Rescan(Library& profiles) { profiles.LoadFlagProfiles(); }
    // Every later user of the flag loads the package just written.
    static void Rewritten(Library& profiles, const wxString& name) { profiles.UnloadFlag(name); }
    static void Remove(Library& profiles, const wxString& name) { profiles.DeleteFlag(name); }
};

template <class Profile>
ProfileEditorPanel<Profile>::ProfileEditorPanel(wxWindow* mainFrame, const Kind& kind)
    : EquipmentEditorPanel(mainFrame, kind)
    , _working(std::make_unique<Profile>())
{
}

template <class Profile> ProfileEditorPanel<Profile>::~ProfileEditorPanel() = default;

template <class Profile> bool ProfileEditorPanel<Profile>::SelectProfile(Profile* profile)
{
    if (!profile || !ModelControl::GetInstance().GetModelGroup(_kind.modelName))
        return false;
    MakeViewContextCurrent();
    auto loaded = std::make_unique<Profile>();
    if (!ProfileKind<Profile>::Read(*loaded, profile->GetFileName()))
        wxLogError("%s %s could not be loaded", ProfileKind<Profile>::kSelectWhere, profile->GetName());
    prv_TakeWorking(std::move(loaded));
    return true;
}

template <class Profile> bool ProfileEditorPanel<Profile>::LoadTemplate()
{
    MakeViewContextCurrent();
    auto fresh = std::make_unique<Profile>();
    const bool ok = ProfileKind<Profile>::Read(*fresh, wxFileName(_kind.templateFile));
    if (!ok)
        wxLogError("%s %s could not be loaded", ProfileKind<Profile>::kTemplateWhere, _kind.templateFile);
    fresh->SetName(wxEmptyString);
    fresh->SetEditable(true);
    prv_TakeWorking(std::move(fresh));
    return ok;
}

template <class Profile> void ProfileEditorPanel<Profile>::prv_TakeWorking(std::unique_ptr<Profile> profile)
{
    _working->Unload();
    _working = std::move(profile);
    // The old profile's history would write its state into this one.
    _session.ForgetHistory();
    WorkingTaken();
}

template <class Profile> wxString ProfileEditorPanel<Profile>::GetWorkingName() const
{
    return _working->GetName();
}

template <class Profile> wxString ProfileEditorPanel<Profile>::GetWorkingCreator() const
{
    return _working->GetCreator();
}

template <class Profile> bool ProfileEditorPanel<Profile>::IsWorkingEditable() const
{
    return _working->IsEditable();
}

template <class Profile> wxFileName ProfileEditorPanel<Profile>::GetWorkingFileName() const
{
    return _working->GetFileName();
}

template <class Profile> void ProfileEditorPanel<Profile>::SetWorkingFileName(const wxFileName& file)
{
    _working->SetFileName(file);
}

template <class Profile>
void ProfileEditorPanel<Profile>::SetWorkingHeader(const wxString& name, const wxString& creator, bool editable)
{
    _working->SetName(name);
    _working->SetCreator(creator);
    _working->SetEditable(editable);
}

template <class Profile> bool ProfileEditorPanel<Profile>::WriteWorking(const wxFileName& file)
{
    return ProfileKind<Profile>::Write(*_working, file);
}

template <class Profile> std::vector<wxString> ProfileEditorPanel<Profile>::ListProfiles()
{
    auto& profiles = ProfileKind<Profile>::Profiles();
    std::vector<wxString> names;
    _listed.clear();
    for (int i = 0; i < profiles.GetCount(); ++i) {
        Profile* profile = ProfileKind<Profile>::At(profiles, i);
        if (!profile) {
            if (ProfileKind<Profile>::kMissingWarning)
                wxLogWarning(ProfileKind<Profile>::kMissingWarning, i);
            continue;
        }
        _listed.push_back({ profile, profile->GetName() });
        names.push_back(profile->GetName());
    }
    return names;
}

template <class Profile> bool ProfileEditorPanel<Profile>::ListsProfileAt(int row) const
{
    return row >= 0 && row < static_cast<int>(_listed.size());
}

// Saving the working profile before the switch may have read its package anew, which replaces the library's
// profile of that name: the row then stands for the new one, never for the one that was freed.
template <class Profile> void ProfileEditorPanel<Profile>::SelectListedProfile(int row)
{
    if (!ListsProfileAt(row))
        return;
    const Listed& listed = _listed[static_cast<size_t>(row)];
    auto& profiles = ProfileKind<Profile>::Profiles();
    for (int i = 0; i < profiles.GetCount(); ++i)
        if (ProfileKind<Profile>::At(profiles, i) == listed.profile) {
            SelectProfile(listed.profile);
            return;
        }
    SelectProfile(ProfileKind<Profile>::Find(profiles, listed.name));
}

template <class Profile> bool ProfileEditorPanel<Profile>::HasProfile(const wxString& name) const
{
    return ProfileKind<Profile>::Find(ProfileKind<Profile>::Profiles(), name) != nullptr;
}

template <class Profile> bool ProfileEditorPanel<Profile>::SelectProfileNamed(const wxString& name)
{
    return SelectProfile(ProfileKind<Profile>::Find(ProfileKind<Profile>::Profiles(), name));
}

template <class Profile> bool ProfileEditorPanel<Profile>::SelectDefaultProfile()
{
    return SelectProfile(ProfileKind<Profile>::Default(ProfileKind<Profile>::Profiles()));
}

template <class Profile> void ProfileEditorPanel<Profile>::RescanProfiles()
{
    ProfileKind<Profile>::Rescan(ProfileKind<Profile>::Profiles());
}

template <class Profile> void ProfileEditorPanel<Profile>::ProfileRewritten(const wxString& name)
{
    ProfileKind<Profile>::Rewritten(ProfileKind<Profile>::Profiles(), name);
}

template <class Profile> void ProfileEditorPanel<Profile>::RemoveProfile(const wxString& name)
{
    ProfileKind<Profile>::Remove(ProfileKind<Profile>::Profiles(), name);
}

template <class Profile> bool ProfileEditorPanel<Profile>::LoadCandidate(const wxFileName& file)
{
    _candidate = std::make_unique<Profile>();
    if (ProfileKind<Profile>::Read(*_candidate, file))
        return true;
    _candidate.reset();
    return false;
}

template <class Profile> wxString ProfileEditorPanel<Profile>::GetCandidateName() const
{
    return _candidate ? _candidate->GetName() : wxString();
}

template <class Profile> bool ProfileEditorPanel<Profile>::WriteCandidate(const wxFileName& file)
{
    return _candidate && ProfileKind<Profile>::Write(*_candidate, file);
}

template <class Profile> void ProfileEditorPanel<Profile>::TakeCandidate()
{
    if (_candidate)
        prv_TakeWorking(std::move(_candidate));
}

template <class Profile> void ProfileEditorPanel<Profile>::DropCandidate()
{
    if (_candidate)
        _candidate->Unload();
    _candidate.reset();
}

template class ProfileEditorPanel<DrumSet>;
template class ProfileEditorPanel<Flag>;
