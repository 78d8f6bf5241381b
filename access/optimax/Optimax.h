#pragma once
// Optimax: the component that reads an MPL model for the MPL road. Its objects are reached from
// the root that CreateObject makes from the class identifier; each has exactly the members the
// road uses (a name ending in "()" reads a property, put_... writes one). Objects pass from call
// to call as shared references and live as long as the last one. A collection is enumerated
// with a range-for.
//
// The component here is a stand-in: its root reads the model file as an MPS file (which MPL
// writes) through Quillet, without any window or question (ReadMpsFile), and has no
// evaluation. The objects are plain data built from what a reader gives, so a test can build
// them, and a root with a reader of its own, directly.
//
// Matrix::Coefficient keeps the coefficients of the constraint asked last as a dense row, so
// the pairs of one constraint asked one after the other cost an array read each; the objects
// are told apart by their indexes (the matrix's own objects by their addresses), and an index
// it has no row or column for gives 0.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace optimax {

using Long = std::int32_t;

inline constexpr std::string_view kRootClassId = "{E7EFED40-333A-11D3-AA3E-00105A231EAE}";

// 64 bytes, so that the matrix finds a variable of its own array by a shift of its address.
class alignas(64) Variable {
public:
    Variable(Long index, std::string_view name, double lower, double upper, double objective, Long integerFlag,
             Long binaryFlag)
        : lower_(lower), upper_(upper), objective_(objective), name_(std::make_unique<char[]>(name.size())),
          nameLength_(name.size()), index_(index), integer_(integerFlag), binary_(binaryFlag)
    {
        std::copy(name.begin(), name.end(), name_.get());
    }
    double ObjectiveCoefficient() const { return objective_; }
    double LowerBound() const { return lower_; }
    double UpperBound() const { return upper_; }
    std::string Name() const { return std::string(name_.get(), nameLength_); }
    Long Index() const { return index_; }         // 1-based
    Long IntegerFlag() const { return integer_; } // not 0 for an integer variable
    Long BinaryFlag() const { return binary_; }   // not 0 for a binary variable

private:
    double lower_, upper_, objective_;
    std::unique_ptr<char[]> name_;
    std::size_t nameLength_;
    Long index_, integer_, binary_;
};
static_assert(sizeof(Variable) == 64);

class Constraint {
public:
    Constraint(Long index, std::string name, Long typeCode, double lower, double upper, Long nonlinearFlag)
        : index_(index), name_(std::move(name)), type_(typeCode), lower_(lower), upper_(upper),
          nonlinear_(nonlinearFlag)
    {
    }
    Long TypeCode() const { return type_; } // 16 equality, 32 less-or-equal, 64 greater-or-equal, 128 ranged
    double LowerLimit() const { return lower_; }
    double UpperLimit() const { return upper_; }
    std::string Name() const { return name_; }
    Long Index() const { return index_; }             // 1-based
    Long NonlinearFlag() const { return nonlinear_; } // not 0 for a nonlinear constraint

private:
    Long index_;
    std::string name_;
    Long type_;
    double lower_, upper_;
    Long nonlinear_;
};

// The counts are the collection's own statements about its objects.
class VariableCollection {
public:
    VariableCollection(std::vector<std::shared_ptr<Variable>> items, Long count, Long integerCount,
                       Long binaryCount);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    Long Count() const { return count_; }
    Long IntegerCount() const { return integerCount_; }
    Long BinaryCount() const { return binaryCount_; }

private:
    std::vector<std::shared_ptr<Variable>> items_;
    Long count_, integerCount_, binaryCount_;
};

class ConstraintCollection {
public:
    ConstraintCollection(std::vector<std::shared_ptr<Constraint>> items, Long count, Long rangedCount,
                         Long nonlinearCount);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::shared_ptr<Constraint> Item(Long index) const; // the constraint of a 1-based index; nullptr for none
    Long Count() const { return count_; }
    Long RangedCount() const { return rangedCount_; }
    Long NonlinearCount() const { return nonlinearCount_; }

private:
    std::vector<std::shared_ptr<Constraint>> items_;
    Long count_, rangedCount_, nonlinearCount_;
};

class Matrix {
public:
    // The coefficients of one constraint: (variable index, value).
    using Row = std::vector<std::pair<Long, double>>;
    struct Objective {
        std::string name;
        Long nonlinear = 0; // 0 for a linear objective
        Long maximize = 0;  // not 0 for a maximised objective
    };
    // rows[i] holds the coefficients of the constraint with the index i + 1. When the variables
    // lie in one array in the order of their indexes, `inOrder` names it: a variable of it is
    // then found by its address, without reading it.
    Matrix(std::shared_ptr<VariableCollection> variables, std::shared_ptr<ConstraintCollection> constraints,
           std::vector<Row> rows, Long nonzeroCount, Objective objective,
           std::span<const Variable> inOrder = std::span<const Variable>());

    // 0 when the variable does not occur in the constraint.
    double Coefficient(const Constraint& constraint, const Variable& variable)
    {
        if (&constraint != rowFor_) [[unlikely]]
            return coefficientInNewRow(constraint, variable);
        const std::size_t place = (reinterpret_cast<std::uintptr_t>(&variable) - inOrderFirst_) / sizeof(Variable);
        if (place < inOrderCount_) [[likely]]
            return dense_[place]; // the row has a place for each of them
        const auto column = static_cast<std::size_t>(variable.Index()) - 1;
        return column < dense_.size() ? dense_[column] : 0.0;
    }
    std::shared_ptr<optimax::ConstraintCollection> Constraints() const { return constraints_; }
    std::shared_ptr<optimax::VariableCollection> Variables() const { return variables_; }
    Long NonzeroCount() const { return nonzeroCount_; }
    const std::string& ObjectiveName() const { return objective_.name; }
    Long NonlinearObjective() const { return objective_.nonlinear; }
    Long Maximize() const { return objective_.maximize; }

private:
    double coefficientInNewRow(const Constraint& constraint, const Variable& variable);
    void keepRow(Long constraintIndex);

    std::shared_ptr<optimax::VariableCollection> variables_;
    std::shared_ptr<optimax::ConstraintCollection> constraints_;
    std::vector<Row> rows_;
    Long nonzeroCount_;
    Objective objective_;
    std::uintptr_t inOrderFirst_;
    std::size_t inOrderCount_;
    std::vector<double> dense_; // the row of the constraint rowIndex_, by variable index - 1
    Long rowIndex_ = 0;         // no constraint has the index 0: its row is empty
    // The constraint object of the row kept, when it is one of the matrix's own (which live as
    // long as the matrix, so no other object takes its address meanwhile).
    const Constraint* rowFor_ = nullptr;
};

// What a read gives: its result (1, 2 and 3 are failures, any other value success), and the
// model read or why it was not.
struct ReadOutcome {
    Long result = 0;
    std::shared_ptr<optimax::Matrix> matrix;
    std::string errorText;
};
// How a model reads a file, given the model folder and the path as the caller gave it.
using ModelReader = std::function<ReadOutcome(const std::string& folder, const std::string& path)>;

class Model {
public:
    Model(ModelReader reader, std::shared_ptr<const std::string> folder)
        : reader_(std::move(reader)), folder_(std::move(folder))
    {
    }
    std::shared_ptr<optimax::Matrix> Matrix() const; // of the model read; an empty one before
    const std::string& ErrorText() const { return errorText_; } // why the last read failed
    Long Read(const std::string& path);

private:
    ModelReader reader_;
    std::shared_ptr<const std::string> folder_;
    std::shared_ptr<optimax::Matrix> matrix_;
    std::string errorText_;
};

class ModelCollection {
public:
    ModelCollection(ModelReader reader, std::shared_ptr<const std::string> folder)
        : reader_(std::move(reader)), folder_(std::move(folder))
    {
    }
    std::shared_ptr<optimax::Model> Add(const std::optional<std::string>& name = std::nullopt) const;

private:
    ModelReader reader_;
    std::shared_ptr<const std::string> folder_;
};

class Auxiliary {
public:
    void put_Switch(bool on) { on_ = on; }

private:
    bool on_ = false;
};

class Root {
public:
    explicit Root(ModelReader reader) : reader_(std::move(reader)) {}
    std::shared_ptr<ModelCollection> Models() const { return std::make_shared<ModelCollection>(reader_, folder_); }
    void put_ModelFolder(const std::string& folder) { *folder_ = folder; }
    std::shared_ptr<optimax::Auxiliary> Auxiliary() const { return auxiliary_; }

private:
    ModelReader reader_;
    std::shared_ptr<std::string> folder_ = std::make_shared<std::string>();
    std::shared_ptr<optimax::Auxiliary> auxiliary_ = std::make_shared<optimax::Auxiliary>();
};

// The stand-in's reader. A relative path is taken from the folder. Result 3 when no file is
// there; 2 when the file is not read, with the reader's text (naming the line of an error);
// otherwise 0, and the model:
//   - variables: the file's columns, in column order; Index() = column + 1; BinaryFlag() 1 for
//     a binary column ("B"), IntegerFlag() 1 for an integer or binary one ("I", "B");
//     IntegerCount() counts the integer columns that are not binary;
//   - constraints: the rows of a type other than "N", in row order, Index() 1, 2, ...;
//     TypeCode() 16 "E", 32 "L", 64 "G", 128 "R"; the limits are the row's bounds;
//   - the objective: the first "N" row (later "N" rows are left out); NonlinearObjective(),
//     Maximize() and every NonlinearFlag() are 0;
//   - NonzeroCount(): the nonzero coefficients of the constraints.
ReadOutcome ReadMpsFile(const std::string& folder, const std::string& path);

// A new root object for kRootClassId; nullptr for any other identifier, or when the component
// cannot be created.
std::shared_ptr<Root> CreateObject(std::string_view classId);

// Test seam: what CreateObject makes for the class identifier (a factory that gives nullptr is a
// component that is not installed). Returns the factory it replaces; an empty one restores the
// component's own (a root with ReadMpsFile).
using RootFactory = std::function<std::shared_ptr<Root>()>;
RootFactory SetRootFactory(RootFactory factory);

} // namespace optimax
