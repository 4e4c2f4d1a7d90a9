#pragma once
// Takes back a move of performers at one set and subset: their positions, the form dots they stood on and their
// labels; optionally also the shape of the form they were dropped onto.

#include "undo/PerformerMoveRecord.h"
#include "undo/UndoAction.h"

#include <map>
#include <memory>
#include <string>

class Form;
class Group;
class Performer;

class UAMovePerformer : public UndoAction {
public:
    UAMovePerformer();
    UAMovePerformer(int set, int subset, const Group& group);
    ~UAMovePerformer() override;

    void SetAll(int set, int subset, const Group& group);
    // After a drop onto a form: which form and dot each performer of the group now stands on.
    void SetNewDotData(const Group& group);
    // A copy of the form the performers are dropped onto; an empty pointer only forgets the old one.
    void SetFormSnapshot(const std::shared_ptr<Form>& form);
    void HandleUndo() override;

    int GetSet() const { return m_set; }
    int GetSubset() const { return m_subset; }
    const std::map<std::string, std::unique_ptr<PerformerMoveRecord>>& GetRecords() const { return m_records; }

private:
    std::unique_ptr<PerformerMoveRecord> prv_CreateRecord(const Performer& performer) const;

    int m_set = 1;
    int m_subset = 0;
    std::map<std::string, std::unique_ptr<PerformerMoveRecord>> m_records;
    std::unique_ptr<UndoAction> m_formSnapshot;
};
