// Every public MPS model of the shared data folder through the MPL road's component: a file that
// the library reads without a question gives the counts and lists of the library's own read;
// any other ends the read with the text of the library's first question.
#include "access/MplReading.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "platform/Prompts.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace varnix;

namespace {

// Answers No to every question, and keeps their texts.
class DecliningPrompts : public platform::Prompts {
public:
    // Installs itself and keeps the handler it replaces, which the destructor puts back. Objects
    // of this class must therefore end in the reverse order of their creation.
    DecliningPrompts() : previous_(platform::setPrompts(this)) {}
    ~DecliningPrompts() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        // The order of arrival matters, because the test searches for the first question that is
        // not an offer to simplify.
        texts.push_back(r.text);
        return platform::Answer::No;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}
    std::vector<std::string> texts;

private:
    // Not owned, only held to be restored.
    platform::Prompts* previous_;
};

// Searching backwards from position 0 can match only at the start, so this is a prefix test. The
// offer does not count as a question that ends a read.
bool isOfferToSimplify(const std::string& text)
{
    return text.rfind("Do you want to simplify the model?", 0) == 0;
}

// The columns of row r with a coefficient that is not 0, in increasing order.
std::vector<std::int32_t> columnsOf(const quillet::LPModel& lp, std::int32_t r)
{
    std::vector<std::int32_t> columns;
    for (std::int32_t k = 0; k < lp.RowNumberElements(r); ++k)
        if (lp.RowElementValue(r, k) != 0.0)
            columns.push_back(lp.RowElementCol(r, k));
    // unique removes only equal neighbours, so the sort has to come first: 4, 1, 4 becomes 1, 4, 4
    // and then 1, 4.
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
}

// Compares the global store with the library's own model of the same file. A failed ASSERT leaves
// only this function, and the caller goes on to its next statement.
void expectTheLibrarysModel(const quillet::LPModel& lp)
{
    // The loop below indexes Vars by the library's columns, so a different count has to end the
    // comparison here.
    ASSERT_EQ(ModelStats.n_var, lp.NumberOfColumns());
    std::int32_t integers = 0, binaries = 0;
    for (std::int32_t j = 0; j < lp.NumberOfColumns(); ++j) {
        const VarData& v = Vars[static_cast<std::size_t>(j)];
        EXPECT_EQ(v.Name, lp.ColName(j));
        const std::string type = lp.ColType(j);
        EXPECT_EQ(v.VarType, type == "B" ? c_Binary : type == "I" ? c_Integer : c_Real) << v.Name;
        // The store limits variable bounds to 1e10 in size, so a library bound of -1e30 is
        // expected as -1e10.
        EXPECT_EQ(v.OrigLwrBnd, std::max(lp.ColLowerBound(j), -1e10)) << v.Name;
        EXPECT_EQ(v.OrigUprBnd, std::min(lp.ColUpperBound(j), 1e10)) << v.Name;
        integers += type == "I";
        binaries += type == "B";
    }
    EXPECT_EQ(ModelStats.niv, integers);
    EXPECT_EQ(ModelStats.nbv, binaries);
    // Counts constraints while r counts rows, and the two drift apart at each N row: rows N, E, L
    // put E at constraint 0 and L at constraint 1.
    std::size_t i = 0;
    std::int32_t nonzeros = 0, objectiveRow = -1;
    for (std::int32_t r = 0; r < lp.NumberOfRows(); ++r) {
        if (lp.RowType(r) == "N") {
            // The first N row is the objective. Later N rows are neither objective nor constraint
            // and are left out of the counts.
            if (objectiveRow < 0)
                objectiveRow = r;
            continue;
        }
        ASSERT_LT(i, Cons.size());
        const FuncData& c = Cons[i++];
        EXPECT_EQ(c.Name, lp.RowName(r));
        EXPECT_EQ(c.VarList, columnsOf(lp, r)) << c.Name;
        // Unlike the variable bounds, the row limits are compared without clamping.
        EXPECT_EQ(c.RhsLow, lp.RowLowerBound(r)) << c.Name;
        EXPECT_EQ(c.RhsHigh, lp.RowUpperBound(r)) << c.Name;
        nonzeros += static_cast<std::int32_t>(columnsOf(lp, r).size());
    }
    // Catches constraints in the store beyond those the library has, which the loop would not
    // reach.
    EXPECT_EQ(i, Cons.size());
    EXPECT_EQ(ModelStats.nzc, nonzeros);
    ASSERT_EQ(Objs.size(), 1u);
    // A file without an N row still gives one objective, with an empty name and no variables.
    EXPECT_EQ(Objs[0].Name, objectiveRow < 0 ? std::string() : lp.RowName(objectiveRow));
    EXPECT_EQ(Objs[0].VarList, objectiveRow < 0 ? std::vector<std::int32_t>() : columnsOf(lp, objectiveRow));
}

} // namespace

TEST(MplData, EveryModelReadsAsTheLibraryReadsItOrEndsWithItsQuestion)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VARNIX_SHARED_DATA) + "/mps"))
        if (entry.path().extension() == ".mps")
            files.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes runs go through the files in the same order.
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 21u) << "the shared data folder is missing or changed";
    int read = 0, refused = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        engine_test::FreshStore store;
        quillet::LPModel lp;
        // Has to be in place before the library starts reading, or its questions would not be
        // recorded.
        DecliningPrompts prompts;
        lp.put_strMPSFile(file);
        lp.StartFileReding();
        // Reaching the end means that the library asked nothing except, perhaps, whether to
        // simplify.
        const auto asked = std::find_if_not(prompts.texts.begin(), prompts.texts.end(), isOfferToSimplify);

        MplRoot = optimax::CreateObject(optimax::kRootClassId);
        MplModel = MplRoot->Models()->Add();
        const optimax::Long result = MplModel->Read(file);
        if (asked == prompts.texts.end()) {
            ++read;
            ASSERT_EQ(result, 0) << MplModel->ErrorText();
            std::string reason;
            ASSERT_EQ(ReadMplStructure(reason), MplStructure::Read) << reason;
            expectTheLibrarysModel(lp);
        } else {
            ++refused;
            EXPECT_EQ(result, 2);
            // Only the first line of the question is kept as error text. If it has no line break,
            // find gives npos and substr takes the whole text.
            EXPECT_EQ(MplModel->ErrorText(), asked->substr(0, asked->find("\r\n")));
        }
        ReleaseMplObjects();
    }
    // Both outcomes must occur, or one half of the comparison would pass without having been
    // tried.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}
