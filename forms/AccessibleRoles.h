#pragma once

namespace forms {

// Tells assistive technology that a top-level form is a window (not a scroll area). The error
// box and the edit control tell their own roles.
void InstallAccessibleRoles();

} // namespace forms
