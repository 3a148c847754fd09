#pragma once

namespace forms {
class ClassRegistry;
}

namespace controls {

// Registers the forms layer's controls with the class registry: TLabel, TEdit,
// TRadioButton and TBitBtn.
void RegisterStandardClasses(forms::ClassRegistry& classes);

} // namespace controls
