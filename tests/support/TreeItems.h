#pragma once
// Finding and choosing a tree control's item by its text, as a user clicks it: the panels' trees are built from
// the drill, so tests name items by what they show.

#include <gtest/gtest.h>
#include <wx/treectrl.h>

namespace crvtest {

// The item whose text is the label, searched depth first below from; invalid when none.
inline wxTreeItemId FindTreeItem(const wxTreeCtrl& tree, const wxTreeItemId& from, const wxString& label)
{
    if (!from.IsOk())
        return wxTreeItemId();
    if (from != tree.GetRootItem() && tree.GetItemText(from) == label)
        return from;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(from, cookie); c.IsOk(); c = tree.GetNextChild(from, cookie))
        if (wxTreeItemId found = FindTreeItem(tree, c, label); found.IsOk())
            return found;
    return wxTreeItemId();
}

// Selects the item as a click does and hands the change to the tree's handlers.
inline void ChooseTreeItem(wxTreeCtrl& tree, const wxString& label)
{
    const wxTreeItemId item = FindTreeItem(tree, tree.GetRootItem(), label);
    ASSERT_TRUE(item.IsOk()) << label;
    tree.SelectItem(item);
    wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, &tree, item);
    tree.HandleWindowEvent(event);
}

} // namespace crvtest
