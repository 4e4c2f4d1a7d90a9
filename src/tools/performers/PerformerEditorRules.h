#pragma once
// The performer editor's rules apart from its widgets: stepping through the selection, the chair and ability
// items (a chair is stored as its untranslated item, so a drill reads the same in every interface language), the
// performers a model-bound change reaches, and a tag kept with every character.

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class Group;
class Performer;

namespace crv::misc {

// The display index after "->" (forward) or "<-": wraps at both ends; -1 without members.
int StepDisplayIndex(int index, int count, bool forward);

// The chair items as stored ("Soloist", "1st" ... "4th") and shown (translated), in choice order.
const std::vector<wxString>& ChairItems();
// The item of a stored chair; a chair stored as the translated text of an item (older drills) is found too; -1
// for any other text.
int ChairItemIndex(const wxString& chair);
// The ability items "0 - Unknown" ... "5 - Strong" (untranslated), the item index being the ability.
const std::vector<wxString>& AbilityItems();

// The members of the group whose model is the model of `shown` (the equipment and uniform changes reach only
// those), in group order.
std::vector<std::shared_ptr<Performer>> SameModelMembers(const Group& group, const Performer& shown);

// A tag as the performer keeps it (UTF-8) and as the editor shows it.
std::string TagFromText(const wxString& text);
wxString TagToText(const std::string& tag);

} // namespace crv::misc
