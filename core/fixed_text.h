// Fixed-length text fields of records: a bounded copy that cuts to the
// field's capacity and tells the caller when it did.
#pragma once

#include <cstddef>
#include <cstring>

// Copies src into dst (dstSize bytes including the NUL). Returns true when
// src did not fit and was cut. A null src gives an empty text.
inline bool TextCopyBounded(char* dst, size_t dstSize, const char* src)
{
    if (dst == nullptr || dstSize == 0)
        return src != nullptr && *src != '\0';
    if (src == nullptr) {
        dst[0] = '\0';
        return false;
    }
    size_t n = strnlen(src, dstSize);
    bool cut = n >= dstSize;
    if (cut)
        n = dstSize - 1;
    memmove(dst, src, n);
    dst[n] = '\0';
    return cut;
}

// Appends src behind the text already in dst, bounded the same way.
inline bool TextAppendBounded(char* dst, size_t dstSize, const char* src)
{
    size_t used = strnlen(dst, dstSize);
    if (used >= dstSize)
        return src != nullptr && *src != '\0';
    return TextCopyBounded(dst + used, dstSize - used, src);
}

// A text field of N characters and its NUL, as records hold them.
template <size_t N>
struct FixedText {
    char text[N + 1];

    static constexpr size_t capacity = N;

    bool Set(const char* src) { return TextCopyBounded(text, sizeof text, src); }
    const char* c_str() const { return text; }
    bool empty() const { return text[0] == '\0'; }
    size_t length() const { return strnlen(text, sizeof text); }
};
