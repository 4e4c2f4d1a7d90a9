#include "view/ModelEquipmentHooks.h"

#include "view/ModelConfigText.h"

#include <map>
#include <wx/log.h>

namespace crv {

namespace {
ModelEquipmentHooks s_defaults;
ModelEquipmentHooks* s_registered = nullptr;
} // namespace

wxString ModelEquipmentHooks::GetEquipmentMaterialPath(const wxString& name)
{
    // The list is read once a process: name and materialPath pairs of "bitmaps/Equipment/Equipment.cfg".
    static const std::map<wxString, wxString> list = [] {
        std::map<wxString, wxString> entries;
        std::string text;
        if (!misc::ReadWholeFile("bitmaps/Equipment/Equipment.cfg", text)) {
            wxLogWarning("ModelEquipmentHooks::GetEquipmentMaterialPath cannot read bitmaps/Equipment/Equipment.cfg");
            return entries;
        }
        wxString current;
        for (const misc::ConfigLine& line : misc::SplitConfigText(text, nullptr, true)) {
            if (line.kind != misc::ConfigLineKind::Entry)
                continue;
            if (line.key == "name")
                current = wxString::FromUTF8(line.value);
            else if (line.key == "materialPath" && !current.empty())
                entries.emplace(current, wxString::FromUTF8(line.value));
        }
        return entries;
    }();
    const auto found = list.find(name);
    return found == list.end() ? wxString() : found->second;
}

ModelEquipmentHooks& ModelEquipmentHooks::Get()
{
    return s_registered ? *s_registered : s_defaults;
}

void ModelEquipmentHooks::Register(ModelEquipmentHooks* hooks)
{
    s_registered = hooks;
}

} // namespace crv
