#pragma once
// The equipment item a leaf of an equipment tree stands for (the new-performers and performer-editor panels); the
// tree owns it, the item belongs to the catalogue. Branches carry none.

#include "tools/performers/NewPerformerRules.h"

#include <wx/treebase.h>

class EquipmentTexture;
class wxTreeCtrl;

class EquipmentTextureData : public wxTreeItemData {
public:
    explicit EquipmentTextureData(EquipmentTexture* item)
        : m_item(item)
    {
    }
    EquipmentTexture* GetItem() const { return m_item; }

    // The item of a tree item; null for a branch or an invalid item.
    static EquipmentTexture* ItemOf(const wxTreeCtrl& tree, const wxTreeItemId& id);
    // Empties the tree and fills it under a hidden root "All" with the grouped catalogue; the leaf of the item
    // named selectName (when given) is selected, and its id returned (invalid when none).
    static wxTreeItemId Fill(wxTreeCtrl& tree, const std::vector<crv::misc::EquipmentTreeCategory>& categories,
        const wxString& selectName = wxString());
    // Whether the item is a leaf (valid and without children).
    static bool IsLeaf(const wxTreeCtrl& tree, const wxTreeItemId& id);

private:
    EquipmentTexture* m_item;
};
