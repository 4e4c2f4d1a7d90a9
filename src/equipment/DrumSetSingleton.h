#pragma once
// The process-wide list of the drum sets of the "Drums" folder: headers read at creation, sets loaded in full
// the first time they are asked for by name.

#include "equipment/DrumSet.h"

#include <vector>
#include <wx/sharedptr.h>

class DrumSetSingleton {
public:
    static DrumSetSingleton* GetInstance();
    static void DestroyInstance();

    // Appends the valid packages of the folder whose names are not listed yet; never loads a set.
    void LoadDrumSetProfiles();
    int GetCount() const { return static_cast<int>(_drumSets.size()); }
    bool IsEmpty() const { return _drumSets.empty(); }
    DrumSet* GetDrumSetAt(int index);
    DrumSet* FindDrumSetProfile(const wxString& name);
    DrumSet* GetDrumSetByName(const wxString& name);
    DrumSet* GetLoadedDrumSetAt(int index);
    bool HasDrumSet(const wxString& name);
    DrumSet* GetDefaultDrumSet();
    DrumSet* GetDefaultLoadedDrumSet();
    void DeleteDrumSet(const wxString& name);
    void RemoveDrumSetAt(int index);

    static constexpr const char* kDefaultName = "Tarn Blue";

private:
    DrumSetSingleton() = default;
    DrumSet* prv_Loaded(DrumSet* set);
    bool prv_IsListed(const wxString& name) const;

    std::vector<wxSharedPtr<DrumSet>> _drumSets;
    static DrumSetSingleton* s_instance;
};
