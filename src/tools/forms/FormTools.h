#pragma once
// The form tools as the tool switch knows them: one row each (id, caption, factory).

namespace crv {

void RegisterFormTools();

} // namespace crv
