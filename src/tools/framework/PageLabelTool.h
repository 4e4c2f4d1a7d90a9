#pragma once
// What the page view asks of the performer label tool when a press lands on a performer's label on the page:
// the tool implements it, the page view finds it as the current tool.

#include <memory>

class Performer;

namespace crv {

class PageLabelTool {
public:
    virtual ~PageLabelTool() = default;
    // Whether the tool holds a picked label (a drag of it is under way).
    virtual bool HasLabel() const = 0;
    // The performer whose label was pressed, and its index in the performer list.
    virtual void SelectLabel(const std::shared_ptr<Performer>& performer, int index) = 0;
};

} // namespace crv
