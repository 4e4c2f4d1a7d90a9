#pragma once
// Wires what the drill files give the set list: the form-file questions and files of the Forms commands, and the
// plain messages, both through FileDialogs.

namespace crv {

void WireFiles();

} // namespace crv
