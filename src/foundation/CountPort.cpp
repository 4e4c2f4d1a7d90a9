#include "foundation/CountPort.h"

#include <wx/log.h>

namespace crv::ports {

CountPort::CountPort()
    : GetCountsForSubset("Count.GetCountsForSubset", [](int, int) { return -1; })
    , GetSetCountFromSubsetCount("Count.GetSetCountFromSubsetCount",
          [](int set, int subset, int count) {
              wxLogDebug("CountPosition: no drill model wired; subset %i of set %i taken as unbounded.", subset, set);
              return count;
          })
    , GetNumberOfSets("Count.GetNumberOfSets")
    , GetNumberOfSubsets("Count.GetNumberOfSubsets")
{
}

CountPort& Count()
{
    static CountPort port;
    return port;
}

} // namespace crv::ports
