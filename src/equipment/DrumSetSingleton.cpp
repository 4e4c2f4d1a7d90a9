#include "equipment/DrumSetSingleton.h"

#include "foundation/MiscPaths.h"

#include <wx/dir.h>
#include <wx/log.h>

DrumSetSingleton* DrumSetSingleton::s_instance = nullptr;

DrumSetSingleton* DrumSetSingleton::GetInstance()
{
    if (!s_instance) {
        s_instance = new DrumSetSingleton();
        s_instance->LoadDrumSetProfiles();
    }
    return s_instance;
}

void DrumSetSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void DrumSetSingleton::LoadDrumSetProfiles()
{
    const wxString folder = crv::misc::GetDrumsDir(true);
    if (!wxDir::Exists(folder))
        return;
    wxArrayString files;
    {
        wxLogNull quiet;
        wxDir::GetAllFiles(folder, &files, "*.drum", wxDIR_FILES);
    }
    // The platform's listing order is not defined; sorting keeps the list and the fallback default stable.
    files.Sort();
    for (const wxString& path : files) {
        const wxFileName fn(path);
        if (fn.GetExt() != "drum")
            continue;
        wxSharedPtr<DrumSet> set(new DrumSet());
        set->LoadProfile(fn);
        if (!set->IsValid()) {
            wxLogError("DrumSet %s could not be loaded.", path);
            continue;
        }
        // A name already listed is the same profile seen again (rescans) or a duplicate: not appended, and
        // the listed one is not loaded by this test.
        if (prv_IsListed(set->GetName())) {
            wxLogDebug("DrumSet %s has the name of a listed set and was not added.", path);
            continue;
        }
        _drumSets.push_back(set);
    }
}

bool DrumSetSingleton::prv_IsListed(const wxString& name) const
{
    for (const auto& set : _drumSets)
        if (set->GetName() == name)
            return true;
    return false;
}

DrumSet* DrumSetSingleton::GetDrumSetAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    DrumSet* set = _drumSets[static_cast<size_t>(index)].get();
    return set->IsValid() ? set : nullptr;
}

DrumSet* DrumSetSingleton::FindDrumSetProfile(const wxString& name)
{
    for (const auto& set : _drumSets)
        if (set->GetName() == name)
            return set->IsValid() ? set.get() : nullptr;
    return nullptr;
}

DrumSet* DrumSetSingleton::prv_Loaded(DrumSet* set)
{
    if (!set->IsLoaded())
        set->LoadDrumSet();
    return set->IsLoaded() ? set : nullptr;
}

DrumSet* DrumSetSingleton::GetDrumSetByName(const wxString& name)
{
    for (const auto& set : _drumSets)
        if (set->GetName() == name)
            return prv_Loaded(set.get());
    return nullptr;
}

DrumSet* DrumSetSingleton::GetLoadedDrumSetAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return prv_Loaded(_drumSets[static_cast<size_t>(index)].get());
}

bool DrumSetSingleton::HasDrumSet(const wxString& name)
{
    return GetDrumSetByName(name) != nullptr;
}

DrumSet* DrumSetSingleton::GetDefaultDrumSet()
{
    if (DrumSet* set = FindDrumSetProfile(kDefaultName))
        return set;
    return IsEmpty() ? nullptr : GetDrumSetAt(0);
}

DrumSet* DrumSetSingleton::GetDefaultLoadedDrumSet()
{
    if (DrumSet* set = GetDrumSetByName(kDefaultName))
        return set;
    return IsEmpty() ? nullptr : GetLoadedDrumSetAt(0);
}

void DrumSetSingleton::DeleteDrumSet(const wxString& name)
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (_drumSets[static_cast<size_t>(i)]->GetName() == name) {
            RemoveDrumSetAt(i);
            return;
        }
    }
}

void DrumSetSingleton::RemoveDrumSetAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    _drumSets[static_cast<size_t>(index)]->Unload();
    _drumSets.erase(_drumSets.begin() + index);
}
