#include "styling/TFlatHint.h"

namespace styling {

TFlatHint::TFlatHint(QObject* parent) : QObject(parent) {}

void TFlatHint::Loaded() {
    // Taking over the application's hints follows.
}

} // namespace styling
