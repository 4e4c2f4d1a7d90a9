#pragma once
// The motion of one performer within one set: the ordered motion paths that carry it from its dot in this set to
// its dot in the next, with the set's count events. It turns a moment of the set into a position, direction and
// step size, and edits the paths when subsets and holds change.
//
// Invariants: the list is never empty; subsets rise along the list and start with 0; the paths of a subset are
// contiguous (optional start hold, the moving path, optional end hold); each path ends where the next begins; the
// counts add up to the set's counts and the last path has percentOfSet 1.

#include "foundation/SlabPool.h"
#include "foundation/SmallVector.h"
#include "model/ModelExtensions.h"
#include "motion/CountControl.h"
#include "motion/MotionObject.h"

#include <boost/serialization/split_member.hpp>

#include <memory>
#include <vector>

class MotionControl : public crv::PerformerMotionBase {
public:
    // A drill has one per performer and set.
    CRV_SLAB_ALLOCATED

    // Nearly every motion is one path: it is held inside the list.
    using PathList = crv::SmallVector<std::shared_ptr<MotionObject>, 1>;

    // One default straight path (subset 0, 8 counts, at the origin) and an empty count control.
    MotionControl();
    MotionControl(const MotionControl& other);
    MotionControl& operator=(const MotionControl& other);
    ~MotionControl() override;

    // Moment to position and angle.
    VECTOR3& GetPositionAtPercent(VECTOR3& out, float fraction) const;
    VECTOR3 GetPositionAtPercent(float fraction) const override;
    int GetMOIndexAtPercent(float fraction) const;
    float GetAngleAtPercent(float fraction) const;
    int GetMOIndexAtCount(int count, int& runningTotal) const;
    int GetMOIndexAndFractionAtCount(int count, float& fraction) const;
    float GetAngleAtCount(int count) const override;
    // Length over whole steps (counts x countFactor, at least one step); 0 without counts or length.
    float GetStepSizeAtCount(int count) const override;
    float GetMaxStepSizeOfSubset(int subset) const override;

    // Counts, lengths and percents.
    int GetTotalCounts() const override;
    int GetCountsOfSubset(int subset) const;
    float GetLength() const override;
    float GetLengthOfSubsetPath(int subset) const override;
    float GetLengthBetweenCounts(int a, int b) const;
    float GetLengthBetweenPercents(float a, float b) const;
    // Every percentOfSet from the running counts; the last path takes what the others leave (never below 0).
    void RecalculatePercents(int setCounts) override;
    void RecalculatePaths();

    // Subset queries.
    bool FindSubset(int subset, int& index) const;
    int FindLastIndexOfSubset(int subset) const;
    bool FindPathStartingAtCount(int count, short& index) const;
    std::shared_ptr<MotionObject> GetMOForSubset(int subset, int* index = nullptr) const;
    int GetNextSubset(int subset, int* pathsBefore = nullptr) const;
    int GetPreviousSubset(int subset, int* index = nullptr) const;
    int GetNumberOfSubsets() const;
    int GetLastSubset(int* index = nullptr) const;
    int GetSubsetAt(int index) const;
    bool IsValidIndex(int index) const;
    VECTOR3& GetSubsetStartPosition(VECTOR3& out, int subset) const;
    VECTOR3 GetSubsetStartPosition(int subset) const override;
    float GetCountFactorForSubset(int subset) const override;
    bool HasSubhold(int subset) const override;
    bool IsSubholdAtSubsetStart(int subset) const override;
    bool IsSubholdAtSubsetEnd(int subset) const override;
    int GetStartHoldCounts(int subset) const override;
    int GetEndHoldCounts(int subset) const override;
    std::vector<int> GetSubsets() const override;
    int GetNumberOfPaths() const override { return static_cast<int>(pathList.size()); }
    PathList& GetPathList() { return pathList; }
    const PathList& GetPathList() const { return pathList; }
    // Replaces the list by the given paths (shared, not cloned); an empty list changes nothing.
    void SetPathList(const PathList& paths);

    // Drawing and picking; the first pick name is a list index.
    void Draw(int glMode, bool selected);
    void DrawSubset(int subset, int glMode, bool selected);
    void MovePickedPoint(int nameCount, const int* names, const VECTOR3& point, bool recalculate);
    void HandlePick(int nameCount, const int* names, const VECTOR3& point);
    void SetColour(const VECTOR4& colour);
    void LogSubsets() const;

    // Made on first use for change; until then a new control's entries are read.
    CountControl& GetCountControl();
    const CountControl& GetCountControl() const;
    // Set when the drill model keeps the performer's count events apart (PerformerCountEvents): the JSON of the
    // set then leaves "countEvents" to it, and this control stays empty.
    void SetCountEventsKeptElsewhere(bool elsewhere) { countEventsElsewhere = elsewhere; }

    // Editing.
    void InsertSubsetAtCount(int subset, int count) override;
    bool DeleteSubset(int subset) override;
    int RemoveSubholds(int subset) override;
    int RemoveAllSubholds();
    void MoveSubsetStart(int subset, int newStartCount) override;
    void AddStartHold(int subset, int counts) override;
    void AddEndHold(int subset, int counts) override;
    void SetStartHoldCounts(int subset, int counts) override;
    void SetEndHoldCounts(int subset, int counts) override;
    void RemoveStartHold(int subset) override;
    void RemoveEndHold(int subset) override;
    void ShiftSubsets(int firstSubset, int amount) override;
    void SetMOForSubset(std::shared_ptr<MotionObject> path, int subset);
    void ResetPathToLine(int index);
    void ResetSubsetPath(int subset) override;
    void SetSubsetPath(int subset, const Bezier& path) override;
    // The subset's paths become one straight path from its start to its end.
    void StraightenSubset(int subset);
    void SetStartPosition(const VECTOR3& point) override;
    void SetEndPosition(const VECTOR3& point) override;
    void SetSubsetStartPosition(int subset, const VECTOR3& point) override;
    void SetCountFactorForSubset(int subset, float factor) override;
    void DeleteDuplicates();
    void CopyFrom(int set, int firstSubset, int firstCount, const MotionControl& source, int lastSubset, int lastCount,
        bool copyPaths);
    void CopyFrom(int firstSubset, const crv::PerformerMotionBase& source, int lastSubset, bool copyPaths) override;
    void AppendFrom(const MotionControl& other, int lastSubset);
    void AppendFrom(const crv::PerformerMotionBase& other, int lastSubset) override;
    std::unique_ptr<crv::PerformerMotionBase> SplitOffFromSubset(int subset) override;

    // Drill JSON: "moves" (and "setId", "countEvents") of a performer's set object.
    void ConvertJson(const wxJSONValue& setObject) override;
    void EmitJson(wxJSONValue& setObject) const override;
    void EmitCountEventsJson(wxJSONValue& value) const;

    std::unique_ptr<crv::PerformerMotionBase> Clone() const override;
    void Assign(const crv::PerformerMotionBase& other) override;
    // Record (version 1): a layout word, the count control's record unless it is a new one's, then the paths
    // (as plain fields when every path has them), or for one plain straight path its ends, counts and share of
    // the set. Version 0 holds both records in full.
    void Save(crv::misc::ArchiveTokenWriter& out) const override;
    void Load(boost::archive::text_iarchive& ar) override;

private:
    friend class boost::serialization::access;
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
    // The record's fields after its framing.
    void prv_SaveFields(crv::misc::ArchiveTokenWriter& out) const;

    void prv_DeletePathList(int firstSubset, int lastSubset);
    // Splits a standing hold of counts off the start or the end of path index (the path keeps at least one count).
    void prv_SplitOffHold(int index, int subset, int counts, bool atEnd);
    // The fraction of the set rescaled to the path's own span.
    float prv_LocalFraction(int index, float fraction) const;
    static float prv_StepSize(const MotionObject& path);

    PathList pathList;
    // Null while the control is a new one: in the drill model the count events live in PerformerCountEvents and
    // this control stays new for every set. Once made it stays, so that a reference handed out stays good.
    std::unique_ptr<CountControl> countControl;
    bool countEventsElsewhere = false;
};

BOOST_CLASS_VERSION(MotionControl, 1)
BOOST_CLASS_TRACKING(MotionControl, boost::serialization::track_never)
