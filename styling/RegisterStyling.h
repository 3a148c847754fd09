#pragma once

namespace styling {

// Makes the classes "TFlatGroupBox", "TXPMenu" and "TFlatHint" known to the form reader.
void RegisterStylingClasses();

} // namespace styling
