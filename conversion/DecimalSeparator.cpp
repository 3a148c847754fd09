/*
 * Looks up the radix character through a temporary locale object of its own and frees it again.
 */
#include "conversion/DecimalSeparator.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace conversion {

char DecimalSeparatorOfUserLocale() {
    const locale_t userLocale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (userLocale == static_cast<locale_t>(0)) {
        return '.';
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, userLocale);
    // Must run before freelocale, which may invalidate the string.
    const char result = radix != nullptr && std::strlen(radix) == 1 ? radix[0] : '.';
    freelocale(userLocale);
    return result;
}

} // namespace conversion
