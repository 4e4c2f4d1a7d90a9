#include "print/DotSheetBlock.h"

DotSheetBlock::DotSheetBlock(const CountPosition& start, const CountPosition& end)
{
    SetStart(start);
    SetEnd(end);
}
