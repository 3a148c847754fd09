#pragma once

namespace forms {
class ClassRegistry;
}

namespace styling {

// Makes the classes "TFlatGroupBox", "TXPMenu" and "TFlatHint" known to the form reader.
void RegisterStylingClasses(forms::ClassRegistry& classes);

} // namespace styling
