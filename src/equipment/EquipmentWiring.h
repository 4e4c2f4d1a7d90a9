#pragma once
// Wires the equipment behind the equipment port: the catalogue's names and ids for count events, its textures and
// the scenery for the field model.

namespace crv {

void WireEquipment();

} // namespace crv
