#pragma once
// One performer's run of dot-sheet rows on one page: the range from its first row to its last row, each as
// (set, count 0, subset), and the performer's name.

#include "foundation/CountRange.h"

#include <string>

class DotSheetBlock : public CountRange {
public:
    DotSheetBlock(const CountPosition& start, const CountPosition& end);
    ~DotSheetBlock() override = default;
    DotSheetBlock(const DotSheetBlock&) = default;
    DotSheetBlock& operator=(const DotSheetBlock&) = default;

    std::string GetPerformerName() const { return performerName; }
    void SetPerformerName(const std::string& name) { performerName = name; }

private:
    std::string performerName;
};
