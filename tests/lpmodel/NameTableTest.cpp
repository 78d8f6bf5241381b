// The names' index of the store: additions, renames and removals, against a plain list of the
// names; also in a table as full as it gets and with hundreds of names of one home.
#include "lpmodel/NameTable.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using quillet::NameTable;

namespace {

// Every name is found at its record, exactly and in any case; names no record holds are not.
void expectIndexes(const NameTable& t, const std::vector<std::string>& names)
{
    ASSERT_EQ(t.size(), static_cast<std::int32_t>(names.size()));
    for (std::int32_t i = 0; i < t.size(); ++i) {
        ASSERT_EQ(t.name(i), names[i]) << i;
        ASSERT_TRUE(t.is(i, names[i]));
        ASSERT_EQ(t.find(names[i]), i) << names[i];
        std::string lower = names[i];
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_EQ(t.findAnyCase(lower, NameTable::hashOf(lower)), i) << lower;
        ASSERT_EQ(t.find(lower), lower == names[i] ? i : NameTable::kNotFound) << lower;
    }
    EXPECT_EQ(t.find("NO SUCH NAME"), NameTable::kNotFound);
}

std::string nameOf(std::mt19937& gen)
{
    // Short and long names (the index compares up to eight characters in one word).
    static const std::string letters = "ABCXYZ0123456789_";
    std::string name(1 + gen() % 14, 'A');
    for (char& c : name)
        c = letters[gen() % letters.size()];
    return name;
}

} // namespace

class NameTableChanges : public testing::TestWithParam<bool> {};

// Unreserved, the table grows at half full; reserved for as many names as it gets, it is three
// quarters full at the end, where slots' groups overflow into the next.
INSTANTIATE_TEST_SUITE_P(Reserved, NameTableChanges, testing::Bool());

TEST_P(NameTableChanges, RenamesAdditionsAndRemovalsKeepEveryNameFound)
{
    std::mt19937 gen(3);
    NameTable t;
    if (GetParam())
        t.reserve(1500, 15000);
    std::vector<std::string> names;
    auto fresh = [&] {
        for (;;) {
            std::string name = nameOf(gen);
            if (t.find(name) == NameTable::kNotFound)
                return name;
        }
    };
    for (int round = 0; round < 3000; ++round) {
        const unsigned what = gen() % 10;
        if (what < 5 || names.empty()) {
            names.push_back(fresh());
            t.add(names.back());
        } else if (what < 9) {
            const std::int32_t i = static_cast<std::int32_t>(gen() % names.size());
            const std::string& taken = names[gen() % names.size()];
            ASSERT_FALSE(t.renameIfFree(i, taken)) << taken;
            names[i] = fresh();
            ASSERT_TRUE(t.renameIfFree(i, names[i]));
        } else {
            std::vector<bool> keep(names.size());
            std::vector<std::string> kept;
            for (size_t k = 0; k < names.size(); ++k)
                if ((keep[k] = gen() % 4 != 0))
                    kept.push_back(names[k]);
            t.keepOnly(keep);
            names = kept;
        }
        if (round % 100 == 0)
            expectIndexes(t, names);
    }
    expectIndexes(t, names);
}

TEST(NameTable, RenamingOneNameManyTimesKeepsTheOthers)
{
    // Each rename leaves its old text behind; the text is written again once it outweighs the
    // names, and the names stay where they were.
    NameTable t;
    std::vector<std::string> names{"A", "BB", "CCC"};
    for (const std::string& n : names)
        t.add(n);
    for (int k = 0; k < 1000; ++k) {
        names[1] = "RENAMED" + std::to_string(k);
        ASSERT_TRUE(t.renameIfFree(1, names[1]));
    }
    expectIndexes(t, names);
    t.add("D");
    names.push_back("D");
    expectIndexes(t, names);
}

TEST(NameTable, HundredsOfNamesOfOneHomeStayFoundThroughRenamesAndRemovals)
{
    // Names whose hash's low half is that small all have the first group of slots for their
    // home in a table of this size, so that hundreds of them go past it (more than a group's
    // count of passers holds), and then leave.
    std::vector<std::string> crowd, others;
    for (std::uint32_t k = 0; crowd.size() < 300; ++k) {
        std::string name = "N" + std::to_string(k);
        if ((NameTable::hashOf(name) & 0xFFFFFFFFu) < (1u << 20))
            crowd.push_back(std::move(name));
        else if (others.size() < 300)
            others.push_back(std::move(name));
    }
    NameTable t;
    t.reserve(1000, 10000);
    std::vector<std::string> names;
    for (size_t k = 0; k < 300; ++k) {
        names.push_back(crowd[k]);
        names.push_back(others[k]);
    }
    for (const std::string& n : names)
        t.add(n);
    expectIndexes(t, names);
    // The crowd renamed to plain names, one by one from the first, then back; every name is
    // found after each rename.
    for (std::int32_t i = 0; i < 600; i += 2) {
        names[i] = "P" + std::to_string(i);
        ASSERT_TRUE(t.renameIfFree(i, names[i]));
        expectIndexes(t, names);
    }
    for (std::int32_t i = 598; i >= 0; i -= 2) {
        names[i] = crowd[i / 2];
        ASSERT_TRUE(t.renameIfFree(i, names[i]));
        ASSERT_FALSE(t.renameIfFree(i + 1, names[i]));
        expectIndexes(t, names);
    }
}
