// Byte searches sixteen bytes at a time (SSE2, present on every x86-64).
#include "byte_search.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace {

// Bit i set where byte i of the 16 at p equals the byte in every lane of v.
inline uint32_t MatchMask(const char* p, __m128i v)
{
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, v)));
}

} // namespace

const char* ByteFind(const char* p, const char* end, char c)
{
    if (p == nullptr || p >= end)
        return nullptr;
    const __m128i v = _mm_set1_epi8(c);
    for (; end - p >= 16; p += 16) {
        uint32_t mask = MatchMask(p, v);
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
    for (; p < end; p++)
        if (*p == c)
            return p;
    return nullptr;
}

const char* ByteFindEither(const char* p, const char* end, char a, char b)
{
    if (p == nullptr || p >= end)
        return nullptr;
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; end - p >= 16; p += 16) {
        uint32_t mask = MatchMask(p, va) | MatchMask(p, vb);
        if (mask != 0)
            return p + __builtin_ctz(mask);
    }
    for (; p < end; p++)
        if (*p == a || *p == b)
            return p;
    return nullptr;
}

const char* BytesFind(const char* p, const char* end, const char* needle, size_t n)
{
    if (p == nullptr || p > end)
        return nullptr;
    if (n == 0)
        return p;
    if (static_cast<size_t>(end - p) < n)
        return nullptr;
    if (n == 1)
        return ByteFind(p, end, needle[0]);
    // Candidates are the places where both the first and the last byte of
    // the needle stand; only those are compared in full.
    const char* last = end - n; // the last place a match can begin
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i final = _mm_set1_epi8(needle[n - 1]);
    for (; last - p >= 15; p += 16) {
        uint32_t mask = MatchMask(p, first) & MatchMask(p + n - 1, final);
        while (mask != 0) {
            int i = __builtin_ctz(mask);
            if (memcmp(p + i + 1, needle + 1, n - 2) == 0)
                return p + i;
            mask &= mask - 1;
        }
    }
    for (; p <= last; p++)
        if (p[0] == needle[0] && p[n - 1] == needle[n - 1] && memcmp(p + 1, needle + 1, n - 2) == 0)
            return p;
    return nullptr;
}
