#pragma once

namespace forms {

// Tells assistive technology what the forms layer's windows are: a top-level form is a
// window (not a scroll area), the error box an alert.
void InstallAccessibleRoles();

} // namespace forms
