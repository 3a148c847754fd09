/*
 * Builds the quoted copy in one pass, each byte going in as itself or as an escape.
 */
#include "platform/OneLine.h"

namespace platform {

QByteArray QuotedForOneLine(const QByteArray& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    QByteArray quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        // Where char is signed, 0xe9 would be negative and index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Two digits, high half first: 0x1b gives \x1b.
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

} // namespace platform
