/*
 * Joins layout, line and problem into one message and keeps the line number separately.
 */
#include "LayoutError.h"

namespace forms {

LayoutError::LayoutError(const QString& layout, int line, const QString& problem)
    : std::runtime_error(
          QStringLiteral("%1, line %2: %3").arg(layout).arg(line).arg(problem).toStdString()),
      line_(line) {}

} // namespace forms
