// The names' index of the store: additions, renames (which leave a mark in the old name's
// slot, so that the runs through it stay whole) and removals, against a plain list of the
// names.
#include "lpmodel/NameTable.h"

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

TEST(NameTable, RenamesAdditionsAndRemovalsKeepEveryNameFound)
{
    std::mt19937 gen(3);
    NameTable t;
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
