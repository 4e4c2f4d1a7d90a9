#pragma once
// The print folder's tool table: print mode, text boxes, arrows and dot sheets.

namespace crv {

void RegisterPrintTools();

} // namespace crv
