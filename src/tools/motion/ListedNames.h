#pragma once
// Filling a list box with performer names when they may already be what it shows.

#include <wx/arrstr.h>
#include <wx/listbox.h>

namespace crv::motion {

// Leaves the list showing the names with none of them chosen, as a refill does; true when it refilled. A list
// that shows exactly them already is kept: the toolkit takes a fifth of a second to refill a list of thousands,
// which every click in the list, every move of a name and every refresh with an unchanged selection would cost.
inline bool ShowNames(wxListBox& list, const wxArrayString& names)
{
    bool same = list.GetCount() == names.size();
    for (size_t i = 0; same && i < names.size(); ++i)
        same = list.GetString(static_cast<unsigned>(i)) == names[i];
    if (same) {
        list.SetSelection(wxNOT_FOUND);
        return false;
    }
    list.Set(names);
    return true;
}

} // namespace crv::motion
