// The Optimax stand-in itself: its coefficients from the row it keeps, and its reader's results.
#include "access/optimax/Optimax.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

using namespace optimax;

namespace {

// x1, x2, x3; constraint 1: 2 x1 + 5 x3 (and a second entry for x1, which does not count);
// constraint 2: -1 x2; constraint 3 has no row.
Matrix matrixOfThree(std::vector<std::shared_ptr<Variable>>& variables,
                     std::vector<std::shared_ptr<Constraint>>& constraints)
{
    for (Long j = 1; j <= 3; ++j)
        variables.push_back(std::make_shared<Variable>(j, "x" + std::to_string(j), 0, 1, 0, 0, 0));
    for (Long i = 1; i <= 3; ++i)
        constraints.push_back(std::make_shared<Constraint>(i, "c", 32, 0, 1, 0));
    std::vector<Matrix::Row> rows = {{{1, 2.0}, {3, 5.0}, {1, 9.0}}, {{2, -1.0}}};
    return Matrix(std::make_shared<VariableCollection>(variables, 3, 0, 0),
                  std::make_shared<ConstraintCollection>(constraints, 3, 0, 0), rows, 3, Matrix::Objective());
}

} // namespace

TEST(OptimaxMatrix, CoefficientsOfEveryPairWhicheverRowWasKept)
{
    std::vector<std::shared_ptr<Variable>> x;
    std::vector<std::shared_ptr<Constraint>> c;
    Matrix m = matrixOfThree(x, c);
    const double expected[3][3] = {{2, 0, 5}, {0, -1, 0}, {0, 0, 0}};
    for (int pass = 0; pass < 2; ++pass) // the rows are asked again after others
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                EXPECT_EQ(m.Coefficient(*c[i], *x[j]), expected[i][j]) << i << " " << j;
    // Objects that are not the matrix's own are taken by their indexes; an index without a row
    // or a column gives 0.
    const Constraint twin(1, "twin", 32, 0, 1, 0);
    const Variable third(3, "x3", 0, 1, 0, 0, 0), fourth(4, "x4", 0, 1, 0, 0, 0), none(0, "x0", 0, 1, 0, 0, 0);
    EXPECT_EQ(m.Coefficient(twin, third), 5);
    EXPECT_EQ(m.Coefficient(*c[1], third), 0);
    EXPECT_EQ(m.Coefficient(twin, *x[0]), 2);
    EXPECT_EQ(m.Coefficient(*c[0], fourth), 0);
    EXPECT_EQ(m.Coefficient(*c[0], none), 0);
    const Constraint past(9, "past", 32, 0, 1, 0);
    EXPECT_EQ(m.Coefficient(past, *x[0]), 0);
    EXPECT_EQ(m.Coefficient(*c[0], *x[2]), 5);
}

TEST(OptimaxMatrix, ItemsByIndexInAnyOrder)
{
    std::vector<std::shared_ptr<Constraint>> items;
    for (Long i : {3, 1, 2})
        items.push_back(std::make_shared<Constraint>(i, "c" + std::to_string(i), 32, 0, 1, 0));
    const ConstraintCollection collection(items, 3, 0, 0);
    for (Long i : {1, 2, 3})
        EXPECT_EQ(collection.Item(i)->Name(), "c" + std::to_string(i));
    EXPECT_EQ(collection.Item(0), nullptr);
    EXPECT_EQ(collection.Item(4), nullptr);
}

TEST(OptimaxReader, ResultsAndTheModelFolder)
{
    QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    std::ofstream(dir + "/good.mps") << "ROWS\n N COST\n L LIM\nCOLUMNS\n X COST 1 LIM 2\nRHS\n B LIM 4\nENDATA\n";
    std::ofstream(dir + "/bad.mps") << "ROWS\n N COST\nCOLUMNS\n X COST one\nENDATA\n";
    testing_support::ScriptedPrompts prompts; // the reader asks nothing

    const ReadOutcome good = ReadMpsFile(dir, "good.mps");
    EXPECT_EQ(good.result, 0);
    ASSERT_NE(good.matrix, nullptr);
    EXPECT_EQ(good.matrix->Variables()->Count(), 1);
    EXPECT_EQ(good.matrix->Constraints()->Item(1)->UpperLimit(), 4);
    EXPECT_EQ(ReadMpsFile("/elsewhere", dir + "/good.mps").result, 0) << "a full path needs no folder";

    const ReadOutcome bad = ReadMpsFile(dir, "bad.mps");
    EXPECT_EQ(bad.result, 2);
    EXPECT_EQ(bad.errorText, "MPS file read error: needs numeric value (line 4)");
    EXPECT_EQ(bad.matrix, nullptr);
    for (const char* missing : {"gone.mps", ""})
        EXPECT_EQ(ReadMpsFile(dir, missing).result, 3) << missing;
    EXPECT_EQ(ReadMpsFile("", dir).result, 3) << "a folder is no model file";

    // A model before any read has an empty matrix; a failed read leaves its text.
    Model model(ReadMpsFile, std::make_shared<const std::string>(dir));
    EXPECT_EQ(model.Matrix()->Variables()->Count(), 0);
    EXPECT_EQ(model.Read("bad.mps"), 2);
    EXPECT_EQ(model.ErrorText(), bad.errorText);
    EXPECT_EQ(model.Read("good.mps"), 0);
    EXPECT_EQ(model.ErrorText(), "");
    EXPECT_EQ(model.Matrix()->ObjectiveName(), "COST");
}

TEST(OptimaxFactory, MakesTheRootOfItsClassOnly)
{
    EXPECT_NE(CreateObject(kRootClassId), nullptr);
    EXPECT_EQ(CreateObject("{00000000-0000-0000-0000-000000000000}"), nullptr);
    const RootFactory previous = SetRootFactory([] { return std::shared_ptr<Root>(); });
    EXPECT_EQ(CreateObject(kRootClassId), nullptr) << "a component that is not installed";
    SetRootFactory(previous);
    EXPECT_NE(CreateObject(kRootClassId), nullptr);
}
