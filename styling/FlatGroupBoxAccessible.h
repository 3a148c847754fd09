#pragma once

namespace styling {

// Shows the flat frame to assistive technology as a group named by its caption as shown
// (the "&" of its mnemonic removed). Installing it more than once has no further effect.
void InstallFlatGroupBoxAccessible();

} // namespace styling
