#include "lpmodel/NameTable.h"

#include "lpmodel/Words.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <stdexcept>

namespace quillet {

namespace {

std::uint64_t mix(std::uint64_t h)
{
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// The hash of a name of n <= 8 characters from its word (shortWord's).
std::uint64_t shortHash(std::uint64_t word, size_t n)
{
    return mix(upperWord(word) ^ (0x9E3779B97F4A7C15ull * (n + 1)));
}

// shortWord's word, its characters read one at a time. A name handed to a rename was mostly
// written just before (copied into the caller's value), and a copy writes a short name as two
// overlapping halves. A word read across both waits until they have reached the cache, and all
// that follows waits with it; a single character is taken straight from the write that holds it.
std::uint64_t shortWordByCharacters(const char* p, size_t n)
{
    const auto at = [p](size_t k) {
        std::uint64_t c = static_cast<unsigned char>(p[k]);
        asm("" : "+r"(c)); // kept a read of one character: the compiler would join them
        return c;
    };
    if (n >= 4)
        return at(0) | at(1) << 8 | at(2) << 16 | at(3) << 24 | at(n - 4) << 32 | at(n - 3) << 40 | at(n - 2) << 48
               | at(n - 1) << 56;
    if (n > 0)
        return at(0) | at(n / 2) << 8 | at(n - 1) << 16;
    return 0;
}

// A table of this many names or fewer is at most half full (it fits the caches either way, and
// a miss ends sooner); a larger one at most three quarters, to keep its memory small.
constexpr size_t kRoomyUpTo = 65536;

} // namespace

std::uint64_t NameTable::hashOf(std::string_view name)
{
    // Eight characters at a time, each word in upper case and mixed in by a multiplication; a
    // final mix makes the low bits (the slot) depend on every character and on the length.
    const size_t n = name.size();
    if (n <= 8)
        return shortHash(shortWord(name.data(), n), n);
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 < n; i += 8) {
        hash = (hash ^ upperWord(load64(name.data() + i))) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    return mix(hash ^ upperWord(load64(name.data() + n - 8)));
}

void NameTable::reserve(size_t names, size_t bytes)
{
    text_.reserve(bytes);
    end_.reserve(names);
    if (crowded(names))
        index(names);
}

void NameTable::index(size_t capacity)
{
    const size_t wanted = std::max<size_t>(16, capacity <= kRoomyUpTo ? 2 * capacity + 2 : (capacity * 4 + 4 + 2) / 3);
    const size_t slots = (wanted + kGroup - 1) / kGroup * kGroup;
    slots_.assign(slots, kEmpty);
    passed_.assign(slots / kGroup, 0);
    // Numbers up to the table's capacity need these bits; above them, while there is room,
    // a slot's distance from the name's home group; the rest hold a tag.
    indexMask_ = 0;
    unsigned indexBits = 0;
    while (indexMask_ < slots && indexMask_ != 0xFFFFFFFFu) {
        indexMask_ = indexMask_ * 2 + 1;
        ++indexBits;
    }
    distanceShift_ = indexBits;
    distanceMask_ = indexBits + kDistanceBits <= 32 ? kFar << indexBits : 0;
    tagMask_ = ~(indexMask_ | distanceMask_);
    lowestTagBit_ = tagMask_ & (0u - tagMask_);
    for (std::int32_t i = 0; i < size(); ++i)
        place(hashOf(name(i)), i);
}

bool NameTable::crowded(size_t names) const
{
    return names * 4 + 4 > slots_.size() * 3;
}

NameTable::GroupBits NameTable::bitsOf(size_t g, std::uint32_t tag) const
{
    const std::uint64_t* group = &slots_[g * kGroup];
#if defined(__SSE2__)
    // The low halves of the eight slots (where the tag is, and which are 0 only in a free
    // slot), four to a vector, compared at once.
    const auto half = [group](int k) {
        const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(group + k)));
        const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(group + k + 2)));
        return _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    };
    const __m128i lows[2] = {half(0), half(4)};
    const __m128i mask = _mm_set1_epi32(static_cast<int>(tagMask_));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(tag));
    unsigned tagged = 0, free = 0;
    for (int k = 0; k < 2; ++k) {
        tagged |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(lows[k], mask), wanted))))
                  << (4 * k);
        free |= unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lows[k], _mm_setzero_si128())))) << (4 * k);
    }
#else
    unsigned tagged = 0, free = 0;
    for (unsigned k = 0; k < kGroup; ++k) {
        const std::uint32_t low = static_cast<std::uint32_t>(group[k]);
        tagged |= unsigned((low & tagMask_) == tag) << k;
        free |= unsigned(low == 0) << k;
    }
#endif
    return {tagged & ~free, free};
}

std::pair<size_t, size_t> NameTable::claim(std::uint64_t hash)
{
    const size_t first = firstInGroup(hash);
    size_t g = homeGroup(hash), distance = 0;
    unsigned free;
    while ((free = bitsOf(g, 0).free) == 0) {
        if (passed_[g] != kCountless)
            ++passed_[g];
        g = nextGroup(g);
        ++distance;
    }
    // The first free slot from `first` on, round the group.
    const unsigned turned = ((free >> first) | (free << (kGroup - first))) & ((1u << kGroup) - 1);
    return {g * kGroup + ((first + static_cast<size_t>(__builtin_ctz(turned))) & (kGroup - 1)), distance};
}

void NameTable::place(std::uint64_t hash, std::int32_t i)
{
    const auto [s, distance] = claim(hash);
    fill(s, distance, hash, i);
}

void NameTable::fill(size_t s, size_t distance, std::uint64_t hash, std::int32_t i)
{
    const std::uint64_t far = std::min<std::uint64_t>(distance, kFar);
    slots_[s] = (std::uint64_t(start(i)) << 32) | tagOf(hash) | ((far << distanceShift_) & distanceMask_)
                | (static_cast<std::uint32_t>(i) + 1);
    if (!slotOf_.empty())
        slotOf_[i] = static_cast<std::uint32_t>(s);
}

size_t NameTable::farDistanceOf(size_t s) const
{
    const std::uint32_t low = static_cast<std::uint32_t>(slots_[s]);
    return groupsBetween(homeGroup(hashOf(name(static_cast<std::int32_t>((low & indexMask_) - 1)))), s / kGroup);
}

void NameTable::uncount(size_t from, size_t to)
{
    for (size_t g = from; g != to; g = nextGroup(g))
        if (passed_[g] != kCountless)
            --passed_[g];
}

size_t NameTable::passerOf(size_t g) const
{
    size_t h = g;
    for (size_t ahead = 1; ahead < groups(); ++ahead) {
        h = nextGroup(h);
        for (size_t t = h * kGroup; t < (h + 1) * kGroup; ++t)
            if (slots_[t] != kEmpty && distanceOf(t) >= ahead)
                return t;
        // A name of an earlier home farther on would have gone past this group too.
        if (passed_[h] == 0)
            break;
    }
    return kNone;
}

void NameTable::remove(size_t s)
{
    size_t g = s / kGroup;
    const size_t distance = distanceOf(s);
    if (distance != 0)
        uncount(g >= distance ? g - distance : g + groups() - distance, g);
    slots_[s] = kEmpty;
    // A name that went past this group for want of room comes back into the slot, and the slot
    // it leaves may be taken the same way: a group stays full while names go past it, so that
    // a look-up goes no farther than it would in a table newly built.
    while (passed_[g] != 0) {
        const size_t t = passerOf(g);
        if (t == kNone)
            return; // only a group that no longer counts has none left
        const size_t h = t / kGroup;
        const std::uint64_t far = std::min<std::uint64_t>(distanceOf(t) - groupsBetween(g, h), kFar);
        uncount(g, h);
        slots_[s] = (slots_[t] & ~std::uint64_t(distanceMask_)) | ((far << distanceShift_) & distanceMask_);
        slotOf_[(static_cast<std::uint32_t>(slots_[t]) & indexMask_) - 1] = static_cast<std::uint32_t>(s);
        slots_[t] = kEmpty;
        s = t;
        g = h;
    }
}

void NameTable::checkRoom(size_t more) const
{
    if (text_.size() + more > 0xFFFFFFFFull)
        throw std::length_error("names of more than 4294967295 characters");
}

void NameTable::add(std::string_view name)
{
    checkRoom(name.size());
    if (!start_.empty()) {
        start_.push_back(static_cast<std::uint32_t>(text_.size()));
        slotOf_.push_back(0);
    }
    text_ += name;
    end_.push_back(static_cast<std::uint32_t>(text_.size()));
    if (crowded(end_.size()))
        index(end_.size() * 2); // room for as many again
    else
        place(hashOf(name), size() - 1);
}

void NameTable::keepPlaces()
{
    // Where each name starts and where its slot is, once one is renamed: a name renamed no
    // longer starts where the one before ends, and its slot is found without its old name.
    start_.resize(end_.size());
    for (std::int32_t k = 0; k < size(); ++k)
        start_[k] = k == 0 ? 0 : end_[k - 1];
    slotOf_.resize(end_.size());
    for (size_t s = 0; s < slots_.size(); ++s)
        if (slots_[s] != kEmpty)
            slotOf_[(static_cast<std::uint32_t>(slots_[s]) & indexMask_) - 1] = static_cast<std::uint32_t>(s);
}

bool NameTable::renameIfFree(std::int32_t i, std::string_view name)
{
    // The old name's slot is fetched from memory meanwhile (once places are kept).
    if (!slotOf_.empty())
        __builtin_prefetch(&slots_[slotOf_[i]], 1);
    const size_t n = name.size();
    const std::uint64_t hash = n <= 8 ? shortHash(shortWordByCharacters(name.data(), n), n) : hashOf(name);
    if (find(name, hash) != kNotFound)
        return false;
    checkRoom(name.size());
    if (start_.empty())
        keepPlaces();
    // The old name leaves its slot (before its text goes, which a far slot's distance is found
    // from). The new one takes the old one's place in the arena when it fits, else goes at the
    // arena's end; the text no name holds stays until there is four times as much of it as of
    // names.
    remove(slotOf_[i]);
    const std::uint32_t room = end_[i] - start_[i];
    if (name.size() <= room) {
        copyName(text_.data() + start_[i], name.data(), name.size());
        dropped_ += room - name.size();
    } else {
        dropped_ += room;
        start_[i] = static_cast<std::uint32_t>(text_.size());
        text_ += name;
    }
    end_[i] = start_[i] + static_cast<std::uint32_t>(name.size());
    place(hash, i);
    if (dropped_ > 4 * (text_.size() - dropped_))
        pack();
    return true;
}

void NameTable::pack()
{
    // The names written again one after the other; the slots keep their places.
    LargeText text;
    text.reserve(text_.size() - dropped_);
    for (std::int32_t k = 0; k < size(); ++k) {
        const std::string_view n = name(k);
        start_[k] = static_cast<std::uint32_t>(text.size());
        text += n;
        end_[k] = static_cast<std::uint32_t>(text.size());
    }
    text_ = std::move(text);
    dropped_ = 0;
    for (std::int32_t k = 0; k < size(); ++k)
        slots_[slotOf_[k]] = (std::uint64_t(start_[k]) << 32) | static_cast<std::uint32_t>(slots_[slotOf_[k]]);
}

void NameTable::keepOnly(const std::vector<bool>& keep)
{
    LargeText text;
    LargeVector<std::uint32_t> end;
    for (std::int32_t k = 0; k < size(); ++k)
        if (keep[k]) {
            text += name(k);
            end.push_back(static_cast<std::uint32_t>(text.size()));
        }
    text_ = std::move(text);
    end_ = std::move(end);
    start_ = {};
    slotOf_ = {};
    dropped_ = 0;
    index(end_.size());
}

bool NameTable::is(std::int32_t i, std::string_view name) const
{
    const std::uint32_t begin = start(i);
    return end_[i] - begin == name.size() && sameName(std::string_view(text_.data() + begin, name.size()), name);
}

template <bool AnyCase>
[[gnu::always_inline]] inline std::int32_t NameTable::holds(std::uint64_t slot, std::string_view name, std::uint32_t tag) const
{
    const std::uint32_t low = static_cast<std::uint32_t>(slot);
    if ((low & tagMask_) != tag || low == 0)
        return kNotFound;
    const std::int32_t i = static_cast<std::int32_t>((low & indexMask_) - 1);
    const std::uint32_t start = static_cast<std::uint32_t>(slot >> 32);
    // The text is read before the end is known: the two fetches overlap. A name runs at most
    // to the arena's end, so reading n characters from its start stays inside it.
    const size_t n = name.size();
    if (end_[i] - start != n || start + n > text_.size())
        return kNotFound;
    const std::string_view here(text_.data() + start, n);
    // A name in any case is mostly written as it was stored.
    return sameName(here, name) || (AnyCase && sameNameAnyCase(here, name)) ? i : kNotFound;
}

template <bool AnyCase>
std::int32_t NameTable::find(std::string_view name, std::uint64_t hash) const
{
    if (slots_.empty())
        return kNotFound;
    const std::uint32_t tag = tagOf(hash);
    const size_t first = firstInGroup(hash);
    size_t g = homeGroup(hash);
    // Most names looked up are in the slot their hash picks; else in another slot of their tag
    // in the home group, or in a group after while names went past the one before.
    const std::int32_t i = holds<AnyCase>(slots_[g * kGroup + first], name, tag);
    if (i != kNotFound)
        return i;
    unsigned tagged = bitsOf(g, tag).tagged & ~(1u << first);
    for (size_t seen = 1;; ++seen) {
        for (; tagged != 0; tagged &= tagged - 1) {
            const std::int32_t j = holds<AnyCase>(slots_[g * kGroup + __builtin_ctz(tagged)], name, tag);
            if (j != kNotFound)
                return j;
        }
        if (passed_[g] == 0 || seen == groups())
            return kNotFound;
        g = nextGroup(g);
        tagged = bitsOf(g, tag).tagged;
    }
}

template std::int32_t NameTable::find<false>(std::string_view, std::uint64_t) const;
template std::int32_t NameTable::find<true>(std::string_view, std::uint64_t) const;

} // namespace quillet
