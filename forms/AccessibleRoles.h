#pragma once

namespace forms {

// Tells assistive technology what the forms layer's windows and controls are: a top-level
// form is a window (not a scroll area), the error box an alert, an edit box editable text.
void InstallAccessibleRoles();

} // namespace forms
