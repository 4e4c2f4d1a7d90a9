#pragma once
// The equipment folder's tool table: the uniform, flag, drum and prop editors.

namespace crv {

void RegisterEquipmentTools();

} // namespace crv
