/*
 * Computes the checksum with AVX2 where the processor has it, else with SSE2 or plain integers, by
 * the same arithmetic. Checksum() runs the whole stripes through Lanes::stripes, pads the rest
 * with zeros for one more stripe, and folds lanes and length together in mixed(). The keys move on
 * with each stripe, so stripes must be fed in order, and a change to the arithmetic has to be made
 * in all three versions.
 */
#include "lpmodel/Checksum.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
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
        // The sums start from the same constants in reverse: lane 0 from kKeys[7].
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
            // 0x4E swaps the two 64-bit halves, so each lane gets its neighbour's word, as d[k ^
            // 1] does in the plain version.
            sum = _mm_add_epi64(sum, _mm_add_epi64(product, _mm_shuffle_epi32(d, 0x4E)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sum_ + k), sum);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(key_ + k), _mm_add_epi64(key, _mm_set1_epi64x(kKeyStep)));
        }
#else
        std::uint64_t d[8];
        std::memcpy(d, at, sizeof d);
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t x = d[k] ^ key_[k];
            // k ^ 1 pairs lane 0 with 1, 2 with 3 and so on. The raw neighbour word still counts
            // when one half of x is zero and the product loses the other half. The sum wraps
            // modulo 2^64.
            sum_[k] += (x & 0xFFFFFFFFu) * (x >> 32) + d[k ^ 1];
            key_[k] += kKeyStep;
        }
#endif
    }

    // Every whole stripe of bytes[0, n); the number of bytes taken.
    std::size_t stripes(const char* bytes, std::size_t n)
    {
#if defined(__x86_64__)
        // Asked once per process, then kept.
        static const bool wide = __builtin_cpu_supports("avx2");
        if (wide)
            return wideStripes(bytes, n);
#endif
        std::size_t at = 0;
        for (; at + 64 <= n; at += 64)
            stripe(bytes + at);
        return at;
    }

    std::uint64_t mixed(std::size_t n) const
    {
        // Starting from the length tells apart pieces that pad to the same stripe, such as one
        // byte and that byte followed by a zero.
        std::uint64_t mix = n;
        for (const std::uint64_t lane : sum_) {
            mix = (mix ^ lane) * kMix;
            // Multiplying carries bits upward only; the shift brings the high half back down
            // before the next lane.
            mix ^= mix >> 32;
        }
        return mix;
    }

private:
#if defined(__x86_64__)
    // stripes() four lanes at a time, where the processor has AVX2: the same sums.
    __attribute__((target("avx2"))) std::size_t wideStripes(const char* bytes, std::size_t n)
    {
        __m256i key[2], sum[2];
        for (int h = 0; h < 2; ++h) {
            key[h] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(key_ + 4 * h));
            sum[h] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sum_ + 4 * h));
        }
        const __m256i step = _mm256_set1_epi64x(static_cast<long long>(kKeyStep));
        std::size_t at = 0;
        for (; at + 64 <= n; at += 64)
            for (int h = 0; h < 2; ++h) {
                const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + 32 * h));
                const __m256i x = _mm256_xor_si256(d, key[h]);
                const __m256i product = _mm256_mul_epu32(x, _mm256_srli_epi64(x, 32));
                // This shuffle works within each 128-bit half, so the neighbours are the same
                // pairs as in stripe().
                sum[h] = _mm256_add_epi64(sum[h], _mm256_add_epi64(product, _mm256_shuffle_epi32(d, 0x4E)));
                key[h] = _mm256_add_epi64(key[h], step);
            }
        // Stored back because the padded last stripe goes on from these keys and sums.
        for (int h = 0; h < 2; ++h) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(key_ + 4 * h), key[h]);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(sum_ + 4 * h), sum[h]);
        }
        return at;
    }
#endif

    alignas(32) std::uint64_t key_[8];
    alignas(32) std::uint64_t sum_[8];
};

} // namespace

std::uint64_t Checksum(const char* bytes, std::size_t n)
{
    Lanes lanes;
    const std::size_t at = lanes.stripes(bytes, n);
    // At most 63 bytes are left: n = 100 leaves 36, padded with 28 zeros. With n = 0 or 128
    // nothing is left and no stripe is added.
    if (at < n) {
        char last[64] = {};
        std::memcpy(last, bytes + at, n - at);
        lanes.stripe(last);
    }
    return lanes.mixed(n);
}

} // namespace quillet
