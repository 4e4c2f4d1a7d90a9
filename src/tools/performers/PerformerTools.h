#pragma once
// The performers folder's tool table: new performers, labels, the performer editor, performance detail and the show
// manager.

namespace crv {

void RegisterPerformerTools();

} // namespace crv
