#pragma once
// Small model operations the undo actions share: groups of performers by name, form lookup, paths and count
// events of one performer.

#include "motion/MotionControl.h"

#include <memory>
#include <string>
#include <vector>

class CountEvent;
class DrillSet;
class Form;
class Group;
class Performer;
class PerformerGroup;

namespace crv::misc {

// The names of the group's performers, in group order.
std::vector<std::string> PerformerNamesOf(const Group& group);
// A new unnamed group of the named performers that exist, in the order of the names.
std::unique_ptr<PerformerGroup> GroupOfExistingPerformers(const std::vector<std::string>& names);
// The form of that name in the set's current subset; empty when there is none.
std::shared_ptr<Form> FindFormInSet(const DrillSet* set, const std::string& name);
// The performer's motion control of the set; null without set data or motion support.
MotionControl* MotionOf(const Performer& performer, int set);
// Clones of the paths.
MotionControl::PathList ClonePaths(const MotionControl::PathList& paths);
// Replaces the set's paths (an empty list keeps the old ones) and makes the subset data follow the paths' subsets.
void SetPerformerPaths(Performer& performer, int set, const MotionControl::PathList& paths);
// The count events of the performer in the set; null when it has none.
CountControl* CountEventsOf(const Performer& performer, int set);
// Performer::AddCountEvent and Performer::RemoveCountEvent (with their start states and propagation).
bool AddPerformerCountEvent(Performer& performer, int set, int count, const CountEvent& event);
bool RemovePerformerCountEvent(Performer& performer, int set, int count, int type);

} // namespace crv::misc
