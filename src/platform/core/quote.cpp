/*
 * Cuts the text first and escapes it byte by byte afterwards, so the limit counts input bytes and
 * the result can be longer than it.
 */
#include "platform/core/quote.h"

namespace sw {

namespace {

// Taking the byte unsigned keeps values from 0x80 up positive for the digit index below.
void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\r':
            out += "\\r";
            return;
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    if (c >= 0x20 && c < 0x7f) {
        out += static_cast<char>(c);
        return;
    }
    static constexpr char digits[] = "0123456789abcdef";
    // Byte 0x1b gives \x1b: the high half is 1, the low half is 11, digit 'b'.
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0x0f];
}

}  // namespace

std::string quoted(std::string_view text, std::size_t limit) {
    const bool cut = text.size() > limit;
    const std::string_view kept = cut ? text.substr(0, limit) : text;
    std::string out;
    out.reserve(kept.size() + 8);
    out += '"';
    for (char c : kept) {
        appendEscaped(out, static_cast<unsigned char>(c));
    }
    out += '"';
    if (cut) {
        out += "...";
    }
    return out;
}

}  // namespace sw
