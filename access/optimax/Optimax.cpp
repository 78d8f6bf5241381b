// The Optimax stand-in: its objects, and an MPS file read through Quillet into them.
#include "access/optimax/Optimax.h"

#include "lpmodel/LPModel.h"

#include <algorithm>
#include <sys/stat.h>

namespace optimax {

// The counts are taken as given and not worked out from the items, so the caller must keep them in
// step.
VariableCollection::VariableCollection(std::vector<std::shared_ptr<Variable>> items, Long count, Long integerCount,
                                       Long binaryCount)
    : items_(std::move(items)), count_(count), integerCount_(integerCount), binaryCount_(binaryCount)
{
}

ConstraintCollection::ConstraintCollection(std::vector<std::shared_ptr<Constraint>> items, Long count,
                                           Long rangedCount, Long nonlinearCount)
    : items_(std::move(items)), count_(count), rangedCount_(rangedCount), nonlinearCount_(nonlinearCount)
{
}

// Indexes start at 1, so Item(3) tries items_[2] first. An index of 0 wraps to a huge position,
// fails the bound test and falls through to the search, which ends in null when nothing matches.
std::shared_ptr<Constraint> ConstraintCollection::Item(Long index) const
{
    // The constraints usually come in the order of their indexes.
    const auto at = static_cast<std::size_t>(index) - 1;
    if (at < items_.size() && items_[at]->Index() == index)
        return items_[at];
    for (const auto& c : items_)
        if (c->Index() == index)
            return c;
    return nullptr;
}

// `dense_` gets one slot per variable, by the larger of the two counts, so an empty `inOrder`
// still leaves room for the collection. Its size is read from the members because the parameters
// have been moved from; variables_ and inOrderCount_ must therefore be declared before it.
Matrix::Matrix(std::shared_ptr<VariableCollection> variables, std::shared_ptr<ConstraintCollection> constraints,
               std::vector<Row> rows, Long nonzeroCount, Objective objective, std::span<const Variable> inOrder)
    : variables_(std::move(variables)), constraints_(std::move(constraints)), rows_(std::move(rows)),
      nonzeroCount_(nonzeroCount), objective_(std::move(objective)),
      inOrderFirst_(reinterpret_cast<std::uintptr_t>(inOrder.data())), inOrderCount_(inOrder.size()),
      dense_(std::max<std::size_t>(inOrderCount_, static_cast<std::size_t>(std::distance(variables_->begin(),
                                                                                          variables_->end()))),
             0.0)
{
}

// Loads the row only when the index differs from the kept one. `rowFor_` remembers the
// constraint's address only if it is this matrix's own object; another object with the same index
// is answered from `dense_` here and leaves `rowFor_` null.
double Matrix::coefficientInNewRow(const Constraint& constraint, const Variable& variable)
{
    const Long index = constraint.Index();
    if (index != rowIndex_)
        keepRow(index);
    const auto own = constraints_->Item(index);
    rowFor_ = own.get() == &constraint ? &constraint : nullptr;
    if (rowFor_)
        return Coefficient(constraint, variable);
    const auto column = static_cast<std::size_t>(variable.Index()) - 1;
    return column < dense_.size() ? dense_[column] : 0.0;
}

// Clears just the slots the previous row had filled, so a change of row costs the entries of two
// rows and not all columns. The clearing must come before rowIndex_ changes, since it finds the
// old row through it. An index without a row leaves everything 0.
void Matrix::keepRow(Long constraintIndex)
{
    auto columnOf = [](Long variableIndex) { return static_cast<std::size_t>(variableIndex) - 1; };
    auto rowOf = [this](Long index) -> const Row* {
        const auto row = static_cast<std::size_t>(index) - 1;
        return row < rows_.size() ? &rows_[row] : nullptr;
    };
    if (const Row* kept = rowOf(rowIndex_))
        for (const auto& [index, value] : *kept)
            if (columnOf(index) < dense_.size())
                dense_[columnOf(index)] = 0.0;
    rowIndex_ = constraintIndex;
    if (const Row* row = rowOf(constraintIndex))
        // Backwards, so that of two entries for one variable the first counts.
        for (auto entry = row->rbegin(); entry != row->rend(); ++entry)
            if (columnOf(entry->first) < dense_.size())
                dense_[columnOf(entry->first)] = entry->second;
}

std::shared_ptr<Matrix> Model::Matrix() const
{
    if (matrix_)
        return matrix_;
    // Callers never get null: with nothing read they receive an empty matrix, made anew on each
    // call and not kept.
    return std::make_shared<optimax::Matrix>(std::make_shared<VariableCollection>(
                                                 std::vector<std::shared_ptr<Variable>>(), 0, 0, 0),
                                             std::make_shared<ConstraintCollection>(
                                                 std::vector<std::shared_ptr<Constraint>>(), 0, 0, 0),
                                             std::vector<optimax::Matrix::Row>(), 0, optimax::Matrix::Objective());
}

// Replaces the matrix whatever the outcome, so a failed reading also drops the earlier one;
// references a caller still holds stay valid.
Long Model::Read(const std::string& path)
{
    ReadOutcome outcome = reader_(*folder_, path);
    errorText_ = std::move(outcome.errorText);
    matrix_ = std::move(outcome.matrix);
    return outcome.result;
}

// The argument is ignored and the model is not kept here, so it lives only as long as the caller's
// reference.
std::shared_ptr<Model> ModelCollection::Add(const std::optional<std::string>&) const
{
    return std::make_shared<Model>(reader_, folder_);
}

namespace {

Long typeCodeOf(const std::string& rowType)
{
    if (rowType == "E")
        return 16;
    if (rowType == "L")
        return 32;
    if (rowType == "G")
        return 64;
    if (rowType == "R")
        return 128;
    return 0;
}

// The objects of a model the library read; they lie in two arrays that the references share.
struct Objects {
    // References point straight into these arrays, so neither may grow or shrink once referencesTo
    // has run.
    std::vector<Variable> variables;
    std::vector<Constraint> constraints;
};

template <typename Object>
std::vector<std::shared_ptr<Object>> referencesTo(const std::shared_ptr<Objects>& owner, std::vector<Object>& objects)
{
    std::vector<std::shared_ptr<Object>> references;
    references.reserve(objects.size());
    // Uses the aliasing constructor: each reference points at one object but shares ownership of
    // the whole block, so a single surviving Variable keeps all of them alive.
    for (Object& object : objects)
        references.emplace_back(owner, &object);
    return references;
}

// Splits the rows into one objective and the constraints. The first N row becomes the objective
// and later N rows are dropped, so constraint indexes run without gaps: rows N, L, N, G give the L
// row index 1 and the G row index 2. `rows` grows in the same step, which keeps rows[index - 1]
// the row of that constraint.
std::shared_ptr<Matrix> matrixOf(const quillet::LPModel& lp)
{
    auto objects = std::make_shared<Objects>();
    const std::int32_t columns = lp.NumberOfColumns();
    std::vector<double> objective(static_cast<std::size_t>(columns), 0.0);
    std::int32_t objectiveRow = -1;
    std::vector<Matrix::Row> rows;
    Long ranged = 0, nonzeros = 0;
    for (std::int32_t r = 0; r < lp.NumberOfRows(); ++r) {
        const std::string type = lp.RowType(r);
        const std::int32_t elements = lp.RowNumberElements(r);
        if (type == "N") {
            if (objectiveRow >= 0)
                continue;
            objectiveRow = r;
            // Runs backwards so that the first entry of a column wins, as in keepRow: entries 4
            // and then 9 for one column leave 4.
            for (std::int32_t k = elements - 1; k >= 0; --k)
                objective[static_cast<std::size_t>(lp.RowElementCol(r, k))] = lp.RowElementValue(r, k);
            continue;
        }
        const auto index = static_cast<Long>(objects->constraints.size() + 1);
        objects->constraints.emplace_back(index, lp.RowName(r), typeCodeOf(type), lp.RowLowerBound(r),
                                          lp.RowUpperBound(r), 0);
        ranged += type == "R";
        Matrix::Row& row = rows.emplace_back();
        row.reserve(static_cast<std::size_t>(elements));
        for (std::int32_t k = 0; k < elements; ++k) {
            const double value = lp.RowElementValue(r, k);
            // Columns count from 0 in the library and from 1 here. A stored zero stays in the row
            // but is not counted as a nonzero.
            row.emplace_back(lp.RowElementCol(r, k) + 1, value);
            nonzeros += value != 0.0;
        }
    }
    Long integers = 0, binaries = 0;
    objects->variables.reserve(static_cast<std::size_t>(columns));
    for (std::int32_t j = 0; j < columns; ++j) {
        const std::string type = lp.ColType(j);
        integers += type == "I";
        binaries += type == "B";
        objects->variables.emplace_back(j + 1, lp.ColName(j), lp.ColLowerBound(j), lp.ColUpperBound(j),
                                        objective[static_cast<std::size_t>(j)], type == "I" || type == "B",
                                        type == "B");
    }
    // Both arrays are complete by now; taking references earlier would leave them dangling when a
    // vector moved its elements.
    auto variables = std::make_shared<VariableCollection>(referencesTo(objects, objects->variables), columns,
                                                          integers, binaries);
    const auto count = static_cast<Long>(objects->constraints.size());
    auto constraints =
        std::make_shared<ConstraintCollection>(referencesTo(objects, objects->constraints), count, ranged, 0);
    Matrix::Objective goal;
    if (objectiveRow >= 0)
        goal.name = lp.RowName(objectiveRow);
    return std::make_shared<Matrix>(std::move(variables), std::move(constraints), std::move(rows), nonzeros,
                                    std::move(goal), std::span<const Variable>(objects->variables));
}

RootFactory& installedFactory()
{
    // Made on first use, so it is ready even when called while other static objects are being set
    // up.
    static RootFactory factory;
    return factory;
}

} // namespace

// Result 3 means no regular file at the path, 2 that the library refused it, with its text in
// errorText; both come without a matrix. Only a relative path takes the folder: "/work" and
// "a.mps" give "/work/a.mps", while an absolute path stays as it is.
ReadOutcome ReadMpsFile(const std::string& folder, const std::string& path)
{
    const bool relative = !path.empty() && path.front() != '/' && !folder.empty();
    const std::string file = relative ? folder + "/" + path : path;
    struct stat st{};
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {3, nullptr, std::string()};
    quillet::LPModel lp;
    ReadOutcome outcome;
    if (!lp.ReadWithoutQuestions(file, outcome.errorText)) {
        outcome.result = 2;
        return outcome;
    }
    outcome.matrix = matrixOf(lp);
    return outcome;
}

// Gives null for any other class id. Without an installed factory each call makes a new Root that
// reads through ReadMpsFile.
std::shared_ptr<Root> CreateObject(std::string_view classId)
{
    if (classId != kRootClassId)
        return nullptr;
    const RootFactory& factory = installedFactory();
    return factory ? factory() : std::make_shared<Root>(ReadMpsFile);
}

// Returns the factory replaced, possibly an empty one, so that a caller can put it back;
// installing an empty factory restores the default.
RootFactory SetRootFactory(RootFactory factory)
{
    RootFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

} // namespace optimax
