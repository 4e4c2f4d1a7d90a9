#include "equipment/FlagSingleton.h"

#include "foundation/MiscPaths.h"

#include <wx/dir.h>
#include <wx/log.h>

FlagSingleton* FlagSingleton::s_instance = nullptr;

FlagSingleton* FlagSingleton::GetInstance()
{
    if (!s_instance) {
        s_instance = new FlagSingleton();
        s_instance->LoadFlagProfiles();
    }
    return s_instance;
}

void FlagSingleton::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void FlagSingleton::LoadFlagProfiles()
{
    for (auto& flag : _flags)
        flag->Unload();
    _flags.clear();
    const wxString folder = crv::misc::GetFlagsDir(true);
    if (!wxDir::Exists(folder)) {
        wxLogError("FlagSingleton::LoadFlagProfiles: Flags directory doesn't exist");
        return;
    }
    wxArrayString files;
    {
        wxLogNull quiet;
        wxDir::GetAllFiles(folder, &files, "*.flag", wxDIR_FILES);
    }
    files.Sort(); // the platform's listing order is not defined
    for (const wxString& path : files) {
        const wxFileName fn(path);
        if (fn.GetExt() != "flag")
            continue;
        wxSharedPtr<Flag> flag(new Flag());
        flag->LoadProfile(fn);
        if (!flag->IsValid())
            continue;
        // A duplicate name is found by name alone, so the scan never loads a listed flag.
        bool listed = false;
        for (const auto& other : _flags)
            listed = listed || other->GetName() == flag->GetName();
        if (!listed)
            _flags.push_back(flag);
    }
}

Flag* FlagSingleton::GetFlagAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    Flag* flag = _flags[static_cast<size_t>(index)].get();
    return flag->IsValid() ? flag : nullptr;
}

Flag* FlagSingleton::FindFlagProfile(const wxString& name)
{
    for (const auto& flag : _flags)
        if (flag->GetName() == name)
            return flag->IsValid() ? flag.get() : nullptr;
    return nullptr;
}

Flag* FlagSingleton::prv_Loaded(Flag* flag)
{
    if (!flag->IsLoaded())
        flag->ReloadFlag();
    return flag->IsLoaded() ? flag : nullptr;
}

Flag* FlagSingleton::GetFlagByName(const wxString& name)
{
    for (const auto& flag : _flags)
        if (flag->GetName() == name)
            return prv_Loaded(flag.get());
    return nullptr;
}

Flag* FlagSingleton::GetLoadedFlagAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return prv_Loaded(_flags[static_cast<size_t>(index)].get());
}

bool FlagSingleton::HasFlag(const wxString& name)
{
    return GetFlagByName(name) != nullptr;
}

Flag* FlagSingleton::GetDefaultFlag()
{
    if (Flag* flag = FindFlagProfile(kDefaultName))
        return flag;
    return IsEmpty() ? nullptr : GetFlagAt(0);
}

Flag* FlagSingleton::GetDefaultLoadedFlag()
{
    if (Flag* flag = GetFlagByName(kDefaultName))
        return flag;
    return IsEmpty() ? nullptr : GetLoadedFlagAt(0);
}

int FlagSingleton::prv_LastIndexOf(const wxString& name) const
{
    for (int i = GetCount() - 1; i >= 0; --i)
        if (_flags[static_cast<size_t>(i)]->GetName() == name)
            return i;
    return -1;
}

void FlagSingleton::DeleteFlagAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    _flags[static_cast<size_t>(index)]->Unload();
    _flags.erase(_flags.begin() + index);
}

void FlagSingleton::DeleteFlag(const wxString& name)
{
    DeleteFlagAt(prv_LastIndexOf(name));
}

void FlagSingleton::UnloadFlagAt(int index)
{
    if (index >= 0 && index < GetCount())
        _flags[static_cast<size_t>(index)]->Unload();
}

void FlagSingleton::UnloadFlag(const wxString& name)
{
    UnloadFlagAt(prv_LastIndexOf(name));
}
