#pragma once
// How new performers are made from the equipment catalogue, apart from the panels: which 3D model an equipment
// code belongs to, the tags of a new row, the three-level grouping of the catalogue's items, and adding a row of
// performers of one item to the bull pen.

#include "foundation/VECTOR3.h"

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class EquipmentTexture;
class Performer;

namespace crv::misc {

// "Sally" (guard) from code 2000 on, "James" (musician) below. Creating performers and listing an editor's
// equipment both ask this one rule, so no code belongs to neither model.
std::string ModelForEquipment(int equipmentCode);
// The items of the list that performers of the model may carry, in list order; none for another model name.
std::vector<EquipmentTexture*> EquipmentForModel(
    const std::vector<EquipmentTexture*>& items, const std::string& modelName);

// The tag of the new performer at index (from 0) of a row: the marker letter (maybe empty) and the number that
// follows the performers already playing the equipment.
wxString NewPerformerTag(const wxString& markerLetter, int existingCount, int index);

// The catalogue as a tree: categories (root1) holding sub-categories (root2) holding items. Texts are translated;
// every item names its record.
struct EquipmentTreeItem {
    wxString text;
    EquipmentTexture* record = nullptr;
};
struct EquipmentTreeBranch {
    wxString text;
    std::vector<EquipmentTreeItem> items;
};
struct EquipmentTreeCategory {
    wxString text;
    std::vector<EquipmentTreeBranch> branches;
};
// A sub-category is known by its name alone: the first category that meets it holds it, and a later item of that
// name joins it wherever it stands in the list. An item name met before under the same sub-category gives no
// second item.
std::vector<EquipmentTreeCategory> GroupEquipment(const std::vector<EquipmentTexture*>& items);

// Adds amount (1 to 100) performers carrying the item as one new bull-pen row at set 1 and makes them the
// selection; returns them in creation order. Records no undo step (the caller does).
std::vector<std::shared_ptr<Performer>> AddPerformersOfEquipment(const EquipmentTexture& item, int amount);

// Moves the field view's camera focus to the point, when the main window and its field view are open.
void FocusFieldView(const VECTOR3& point);

} // namespace crv::misc
