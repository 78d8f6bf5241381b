#include "lpmodel/Checksum.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

constexpr std::uint64_t kKeys[8] = {0xC2B2AE3D27D4EB4Fu, 0x9E3779B97F4A7C15u, 0xD6E8FEB86659FD93u,
                                    0x165667B19E3779F9u, 0x85EBCA77C2B2AE63u, 0x27D4EB2F165667C5u,
                                    0xC4CEB9FE1A85EC53u, 0xFF51AFD7ED558CCDu};
constexpr std::uint64_t kKeyStep = 0x9FB21C651E98DF25u;
constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15u;

// The lanes after every stripe of 64 bytes of `bytes` (the last one filled up with zeros).
class Lanes {
public:
    Lanes()
    {
        std::memcpy(key_, kKeys, sizeof key_);
        for (int k = 0; k < 8; ++k)
            sum_[k] = kKeys[7 - k];
    }

    void stripe(const char* at)
    {
#if defined(__SSE2__)
        for (int k = 0; k < 8; k += 2) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8 * k));
            const __m128i key = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key_ + k));
            const __m128i x = _mm_xor_si128(d, key);
            const __m128i product = _mm_mul_epu32(x, _mm_srli_epi64(x, 32));
            __m128i sum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum_ + k));
            sum = _mm_add_epi64(sum, _mm_add_epi64(product, _mm_shuffle_epi32(d, 0x4E)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sum_ + k), sum);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(key_ + k), _mm_add_epi64(key, _mm_set1_epi64x(kKeyStep)));
        }
#else
        std::uint64_t d[8];
        std::memcpy(d, at, sizeof d);
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t x = d[k] ^ key_[k];
            sum_[k] += (x & 0xFFFFFFFFu) * (x >> 32) + d[k ^ 1];
            key_[k] += kKeyStep;
        }
#endif
    }

    std::uint64_t mixed(std::size_t n) const
    {
        std::uint64_t mix = n;
        for (const std::uint64_t lane : sum_) {
            mix = (mix ^ lane) * kMix;
            mix ^= mix >> 32;
        }
        return mix;
    }

private:
    alignas(16) std::uint64_t key_[8];
    alignas(16) std::uint64_t sum_[8];
};

} // namespace

std::uint64_t Checksum(const char* bytes, std::size_t n)
{
    Lanes lanes;
    std::size_t at = 0;
    for (; at + 64 <= n; at += 64)
        lanes.stripe(bytes + at);
    if (at < n) {
        char last[64] = {};
        std::memcpy(last, bytes + at, n - at);
        lanes.stripe(last);
    }
    return lanes.mixed(n);
}

} // namespace quillet
