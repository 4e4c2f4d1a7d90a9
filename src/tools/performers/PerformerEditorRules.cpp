#include "tools/performers/PerformerEditorRules.h"

#include "foundation/ArchiveTypes.h"
#include "model/Group.h"
#include "model/Performer.h"

#include <wx/intl.h>

namespace crv::misc {

int StepDisplayIndex(int index, int count, bool forward)
{
    if (count <= 0)
        return -1;
    if (index < 0 || index >= count)
        return 0;
    if (forward)
        return index < count - 1 ? index + 1 : 0;
    return index > 0 ? index - 1 : count - 1;
}

const std::vector<wxString>& ChairItems()
{
    static const std::vector<wxString> items = { "Soloist", "1st", "2nd", "3rd", "4th" };
    return items;
}

int ChairItemIndex(const wxString& chair)
{
    const auto& items = ChairItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (chair == items[i] || chair == wxGetTranslation(items[i]))
            return static_cast<int>(i);
    return -1;
}

const std::vector<wxString>& AbilityItems()
{
    static const std::vector<wxString> items
        = { "0 - Unknown", "1 - New", "2 - Lacking", "3 - Average", "4 - Good", "5 - Strong" };
    return items;
}

std::vector<std::shared_ptr<Performer>> SameModelMembers(const Group& group, const Performer& shown)
{
    std::vector<std::shared_ptr<Performer>> members;
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto p = group.GetPerformerAt(i); p && p->GetModelName() == shown.GetModelName())
            members.push_back(p);
    return members;
}

std::string TagFromText(const wxString& text)
{
    return std::string(text.utf8_str());
}

wxString TagToText(const std::string& tag)
{
    // Tags of older drills may not be UTF-8; the archive's reading keeps them readable.
    return FromArchiveBytes(tag);
}

} // namespace crv::misc
