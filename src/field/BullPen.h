#pragma once
// The staging area beyond the back sideline where performers that join the drill as a group wait in rows.

#include "forms/BoundsAccumulator.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <memory>
#include <string>
#include <vector>

class FormLine;
class Group;

class BullPen {
public:
    BullPen();
    ~BullPen();

    // Puts the group's performers on a new row, then tidies, arranges and renames the rows.
    void InsertGroup(Group* group);
    // Row i runs from the canvas's left end along y = D + 0.75 (i + 1); its performers stand there in every set.
    void ArrangeGroups();
    void RenameGroups();
    void RemoveEmptyGroups();
    // No rows (a new drill).
    void Clear() { _lines.clear(); }
    void RemovePerformer(const std::string& lineName, const std::string& performerName);
    // The pen's white ground, while a row holds a performer: rows emptied by moves stay for their undo, unseen.
    void Draw(int renderMode);
    bool HoldsPerformers() const;
    // The fix-up after a read: rows get their first dot and links, empty rows go, the rest are arranged.
    // The canvas reader calls it once the whole canvas has been accepted, so a rejected file moves nobody.
    void FinishLoad();

    // The name of the row whose dots carry the performer, empty when it is not in the pen.
    std::string GetPlaceName(const std::string& performerName) const;
    const std::vector<std::shared_ptr<FormLine>>& GetLines() const { return _lines; }
    const BoundsAccumulator& GetBounds() const { return _bounds; }

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    std::vector<std::shared_ptr<FormLine>> _lines;
    BoundsAccumulator _bounds;
};

BOOST_CLASS_VERSION(BullPen, 1)
