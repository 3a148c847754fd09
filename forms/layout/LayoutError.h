#pragma once

#include <QString>
#include <stdexcept>

namespace forms {

// A stored layout that cannot be read: names the layout and the line that failed.
class LayoutError : public std::runtime_error {
public:
    LayoutError(const QString& layout, int line, const QString& problem);
    int Line() const { return line_; }

private:
    int line_;
};

} // namespace forms
