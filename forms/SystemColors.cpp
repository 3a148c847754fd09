/*
 * Chooses on every call between the application object's colours and one shared default.
 */
#include "forms/SystemColors.h"

#include "forms/TApplication.h"

namespace forms {

const SystemColorScheme& SystemColors() {
    static const SystemColorScheme kClassicScheme;
    return Application ? Application->Colors() : kClassicScheme;
}

} // namespace forms
