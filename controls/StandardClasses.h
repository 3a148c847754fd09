#pragma once

namespace controls {

// Registers the forms layer's controls with the class registry: TLabel, TEdit,
// TRadioButton and TBitBtn.
void RegisterStandardClasses();

} // namespace controls
