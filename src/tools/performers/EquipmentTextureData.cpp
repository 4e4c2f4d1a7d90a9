#include "tools/performers/EquipmentTextureData.h"

#include "equipment/EquipmentTexture.h"

#include <wx/intl.h>
#include <wx/treectrl.h>

EquipmentTexture* EquipmentTextureData::ItemOf(const wxTreeCtrl& tree, const wxTreeItemId& id)
{
    auto* data = id.IsOk() ? dynamic_cast<EquipmentTextureData*>(tree.GetItemData(id)) : nullptr;
    return data ? data->GetItem() : nullptr;
}

bool EquipmentTextureData::IsLeaf(const wxTreeCtrl& tree, const wxTreeItemId& id)
{
    return id.IsOk() && !tree.ItemHasChildren(id);
}

wxTreeItemId EquipmentTextureData::Fill(
    wxTreeCtrl& tree, const std::vector<crv::misc::EquipmentTreeCategory>& categories, const wxString& selectName)
{
    tree.DeleteAllItems();
    const wxTreeItemId root = tree.AddRoot(_("All"));
    wxTreeItemId selected;
    for (const auto& category : categories) {
        const wxTreeItemId c = tree.AppendItem(root, category.text);
        for (const auto& branch : category.branches) {
            const wxTreeItemId b = tree.AppendItem(c, branch.text);
            for (const auto& item : branch.items) {
                const wxTreeItemId leaf = tree.AppendItem(b, item.text, -1, -1, new EquipmentTextureData(item.record));
                if (!selectName.empty() && item.record->_name == selectName)
                    selected = leaf;
            }
        }
    }
    if (selected.IsOk())
        tree.SelectItem(selected);
    return selected;
}
