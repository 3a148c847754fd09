#pragma once

// The user's locale set for a test, as the window reads it for its decimal symbol: LC_ALL names
// a locale with the decimal symbol asked for while this lives, and is put back as it was after.
// "," is de_DE.UTF-8, one of the test locales that the fixture test_locales makes in the folder
// LOCPATH names; "." is the C library's own C.UTF-8.

#include "conversion/DecimalSeparator.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <stdexcept>
#include <string>

class UserNumberLocale {
public:
    explicit UserNumberLocale(char separator) {
        if (qEnvironmentVariableIsSet("LC_ALL")) {
            before_ = qgetenv("LC_ALL");
        }
        Set(separator);
    }
    ~UserNumberLocale() {
        if (before_) {
            qputenv("LC_ALL", *before_);
        } else {
            qunsetenv("LC_ALL");
        }
    }
    UserNumberLocale(const UserNumberLocale&) = delete;
    UserNumberLocale& operator=(const UserNumberLocale&) = delete;

    // Changes the user's locale to one with this decimal symbol, as a change of the desktop's
    // settings does; the window reads it again once told of the change.
    void Set(char separator) {
        const char* name = separator == ',' ? "de_DE.UTF-8" : "C.UTF-8";
        qputenv("LC_ALL", name);
        if (conversion::DecimalSeparatorOfUserLocale() != separator) {
            throw std::runtime_error(
                std::string("the locale ") + name + " with the decimal symbol " + separator +
                " cannot be loaded from LOCPATH=" + qgetenv("LOCPATH").toStdString());
        }
    }

private:
    std::optional<QByteArray> before_;
};
