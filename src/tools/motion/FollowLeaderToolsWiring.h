#pragma once
// The follow-the-leader tool as the tool switch knows it (id, caption, factory); the selection reaches it through
// the tool framework's hand-over.

namespace crv {

void WireFollowLeaderTools();

} // namespace crv
