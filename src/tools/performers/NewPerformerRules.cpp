#include "tools/performers/NewPerformerRules.h"

#include "equipment/EquipmentTexture.h"
#include "field/BullPen.h"
#include "field/Gui.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/Groups.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "view/GL_Window.h"

#include <wx/intl.h>

#include <algorithm>
#include <map>

namespace crv::misc {

std::string ModelForEquipment(int equipmentCode)
{
    return equipmentCode >= 2000 ? "Sally" : "James";
}

std::vector<EquipmentTexture*> EquipmentForModel(
    const std::vector<EquipmentTexture*>& items, const std::string& modelName)
{
    std::vector<EquipmentTexture*> fit;
    for (EquipmentTexture* item : items)
        if (item && ModelForEquipment(item->id) == modelName)
            fit.push_back(item);
    return fit;
}

wxString NewPerformerTag(const wxString& markerLetter, int existingCount, int index)
{
    return markerLetter + wxString::Format("%d", existingCount + index + 1);
}

std::vector<EquipmentTreeCategory> GroupEquipment(const std::vector<EquipmentTexture*>& items)
{
    std::vector<EquipmentTreeCategory> tree;
    // Where each sub-category name was put: its category and branch index.
    std::map<wxString, std::pair<size_t, size_t>> branches;
    for (EquipmentTexture* item : items) {
        if (!item)
            continue;
        const wxString category = wxGetTranslation(item->root1[0]);
        auto found = std::find_if(
            tree.begin(), tree.end(), [&](const EquipmentTreeCategory& c) { return c.text == category; });
        if (found == tree.end())
            found = tree.insert(tree.end(), EquipmentTreeCategory { category, {} });
        auto at = branches.find(item->root1[1]);
        if (at == branches.end()) {
            found->branches.push_back({ wxGetTranslation(item->root1[1]), {} });
            const size_t c = static_cast<size_t>(found - tree.begin());
            at = branches.emplace(item->root1[1], std::make_pair(c, found->branches.size() - 1)).first;
        }
        EquipmentTreeBranch& branch = tree[at->second.first].branches[at->second.second];
        const wxString text = wxGetTranslation(item->_name);
        const bool listed = std::any_of(branch.items.begin(), branch.items.end(),
            [&](const EquipmentTreeItem& i) { return i.record->_name == item->_name; });
        if (!listed)
            branch.items.push_back({ text, item });
    }
    return tree;
}

std::vector<std::shared_ptr<Performer>> AddPerformersOfEquipment(const EquipmentTexture& item, int amount)
{
    auto& list = PerformerListSingleton::GetInstance();
    const std::string instrument(item._name.utf8_str());
    const int existing = list.GetInstrumentGroups()->GetGroupMemberCount(instrument);
    const std::string model = ModelForEquipment(item.id);
    const wxString letter = PerformerListSingleton::GetInstrumentMarkerLetter(item.id);
    list.ClearSelection();
    PerformerGroup section("section");
    std::vector<std::shared_ptr<Performer>> added;
    amount = std::clamp(amount, 1, 100);
    for (int i = 0; i < amount; ++i) {
        // The bull pen lays the row out; the point given here is overwritten.
        auto performer = list.AddPerformer(0.0f, 0.0f, model);
        if (!performer)
            continue;
        section.Insert(performer);
        performer->SetTag(std::string(NewPerformerTag(letter, existing, i).utf8_str()));
        performer->SetInstrument(item._name);
        performer->SetDefaultEventValue(1706);
        performer->SetDefaultEventValue(1701);
        list.SelectPerformer(performer->GetName(), false);
        added.push_back(performer);
    }
    if (!added.empty())
        Gui::GetInstance()->GetBullPen().InsertGroup(&section);
    list.UpdateSelectionWidgets(true, true);
    return added;
}

void FocusFieldView(const VECTOR3& point)
{
    DrillFrame* frame = GetDrillFrame();
    if (GL_Window* view = frame && frame->GetPanelMain() ? frame->GetPanelMain()->GetGLWindow() : nullptr)
        view->GetCamera().SetFocus(point);
}

} // namespace crv::misc
