#pragma once
// The cascade tool as the tool switch knows it: its id, its pane caption and its factory.

namespace crv {

void WireCascadeTools();

} // namespace crv
