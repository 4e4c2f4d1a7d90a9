#pragma once
// The rules of the performance detail panel that need no window: the angles of the facing arrows, the step-timing
// and style radios a value selects, the hold clamp, the order of the lower-body actions, and how one change gives
// count events to the selection and records them as one undo step.

#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

class CountEvent;
class CountSpread;
class Group;
class UAMultipleUndos;

namespace crv::pd {

// Ids of the panel's controls.
constexpr int kUpperArrowFirst = 1000;
constexpr int kLowerArrowFirst = 1008;
constexpr int kUpperSpin = 1016;
constexpr int kLowerSpin = 1017;
constexpr int kStepTimingSpin = 1018;
constexpr int kStepoffSpin = 1019;
constexpr int kEndingHoldSpin = 1020;
constexpr int kHalfTime = 1021;
constexpr int kOtherTiming = 1026;
constexpr int kGlideStep = 1720;
constexpr int kCrabbing = 1721;

// The angle (degrees) of an upper (1000 to 1007) or lower (1008 to 1015) arrow button; none for any other id.
std::optional<float> ArrowAngle(int id);
// The count factor of a step-timing radio (1021 to 1025); none for "Other" (1026) and any other id.
std::optional<float> StepTimingFactor(int radioId);
// The step-timing radio showing a count factor: the preset of exactly that factor, else "Other".
int StepTimingRadio(float factor);
// The facing radio of an upper-body facing type: its own code, "Directional" (0) for any unknown one.
int FacingRadio(int facingType);
// The style radio of a marching style: "Crabbing" for 1721, "Glide Step" for every other (also 1722).
int StyleRadio(int style);
// A spin's whole value: the nearest integer, halves away from zero.
int NearestInt(float value);

// A performer's holds in a subset of `counts` counts.
struct Holds {
    int start = 0;
    int end = 0;
};
// A new start hold v; the end hold is shortened when fewer than one count of motion would be left.
Holds WithStartHold(int counts, int v, Holds now);
// A new end hold v; the start hold is shortened likewise.
Holds WithEndHold(int counts, int v, Holds now);

// The lower-body actions in list order: "None" first when present, the others as given (name order).
std::vector<wxString> LowerActionOrder(const std::vector<wxString>& namesInOrder);

// Which members of the selection a change visits and whether their events carry the spread's delay.
struct SpreadRule {
    // Only performers of this 3D model (case-sensitive); empty: all.
    std::string onlyModel;
    bool withDelay = true;
};
// Gives each visited member a copy of the event (its delay set from the spread) at its spread position and
// records, per member, the event of the type it replaced there (so that undo brings it back) and the new event.
// Missing members and members without count events for the set are skipped, keeping their place in the spread.
// Returns how many members got the event.
int SpreadCountEvent(const Group& selection, const CountSpread& spread, CountEvent& event, UAMultipleUndos& step,
    const SpreadRule& rule = SpreadRule());

} // namespace crv::pd
