#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace forms {

// The program's error display: an exception's message with the full-stop rule, in a modal
// message box captioned with the application's title at the time it is shown.
class ErrorDisplay {
public:
    explicit ErrorDisplay(std::function<QString()> caption) : caption_(std::move(caption)) {}

    void Show(const std::exception& e) const;

private:
    std::function<QString()> caption_;
};

} // namespace forms
