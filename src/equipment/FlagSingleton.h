#pragma once
// The process-wide list of the flag profiles of the "Flags" folder: headers read by a scan, profiles loaded
// into the guard model the first time they are asked for by name.

#include "equipment/Flag.h"

#include <vector>
#include <wx/sharedptr.h>

class FlagSingleton {
public:
    static FlagSingleton* GetInstance();
    static void DestroyInstance();

    // Empties the list and scans the folder again. Loaded flags are unloaded first, so no material is left
    // behind in the guard model by a rescan.
    void LoadFlagProfiles();
    int GetCount() const { return static_cast<int>(_flags.size()); }
    bool IsEmpty() const { return _flags.empty(); }
    Flag* GetFlagAt(int index);
    Flag* FindFlagProfile(const wxString& name);
    Flag* GetFlagByName(const wxString& name);
    Flag* GetLoadedFlagAt(int index);
    bool HasFlag(const wxString& name);
    Flag* GetDefaultFlag();
    Flag* GetDefaultLoadedFlag();
    void DeleteFlagAt(int index);
    void DeleteFlag(const wxString& name);
    void UnloadFlagAt(int index);
    void UnloadFlag(const wxString& name);

    static constexpr const char* kDefaultName = "Flag1";

private:
    FlagSingleton() { _flags.reserve(17); }
    Flag* prv_Loaded(Flag* flag);
    int prv_LastIndexOf(const wxString& name) const;

    std::vector<wxSharedPtr<Flag>> _flags;
    static FlagSingleton* s_instance;
};
