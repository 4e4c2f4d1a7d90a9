#pragma once
// Hooks the new-drill wizard into the main frame (command 335 and start-up) and the 3D models' equipment into the
// field model. Tests replace how the wizard runs, so that no modal loop waits for a user.

#include <functional>

class Wizard;

namespace crv {

// Runs a wizard; true when it was finished.
using WizardRunner = std::function<bool(Wizard& wizard)>;

void WireWizard();
// The runner the frame's wizard command uses; the modal one unless a test set another.
void SetWizardRunner(WizardRunner runner);
// Runs the wizard modally from its first page.
bool RunWizardModally(Wizard& wizard);

} // namespace crv
