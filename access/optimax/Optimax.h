#pragma once
// Optimax: the component that reads an MPL model for the MPL road. Its objects are reached from
// the root that CreateObject makes from the class identifier; each object answers one
// interface, with exactly the members below (a name ending in "()" reads a property, put_...
// writes one). Objects pass from call to call as references and live as long as the last one.
//
// The component here is a stand-in: it reads the model file as an MPS file (which MPL writes)
// through Quillet, without any window or question, and has no evaluation.
//   - variables: the file's columns, in column order; Index() = column + 1; BinaryFlag() 1 for
//     a binary column ("B"), IntegerFlag() 1 for an integer or binary one ("I", "B");
//   - constraints: the rows of a type other than "N", in row order; Index() = 1, 2, ...;
//     TypeCode() 16 "E", 32 "L", 64 "G", 128 "R"; the limits are the row's bounds;
//   - the objective: the first "N" row (later "N" rows are left out); NonlinearObjective() and
//     Maximize() are 0, so is every NonlinearFlag();
//   - NonzeroCount(): the nonzero coefficients of the constraints;
//   - Read(path): 3 when no file is there, 2 when the file is not read (ErrorText() says why:
//     the reader's text, naming the line of an error), otherwise 0. A relative path is taken
//     from the model folder.
// Its Coefficient() costs about one array read a pair when the pairs of one constraint are
// asked one after the other; an object of another component gives 0.
//
// Test seam: SetRootFactory replaces what CreateObject makes for the class identifier (a
// factory that gives nullptr is a component that is not installed).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace optimax {

using Long = std::int32_t;

inline constexpr std::string_view kRootClassId = "{E7EFED40-333A-11D3-AA3E-00105A231EAE}";

class IVariable {
public:
    virtual ~IVariable() = default;
    virtual double ObjectiveCoefficient() const = 0;
    virtual double LowerBound() const = 0;
    virtual double UpperBound() const = 0;
    virtual std::string Name() const = 0;
    virtual Long Index() const = 0;       // 1-based
    virtual Long IntegerFlag() const = 0; // not 0 for an integer variable
    virtual Long BinaryFlag() const = 0;  // not 0 for a binary variable
};

class IConstraint {
public:
    virtual ~IConstraint() = default;
    virtual Long TypeCode() const = 0; // 16 equality, 32 less-or-equal, 64 greater-or-equal, 128 ranged
    virtual double LowerLimit() const = 0;
    virtual double UpperLimit() const = 0;
    virtual std::string Name() const = 0;
    virtual Long Index() const = 0;         // 1-based
    virtual Long NonlinearFlag() const = 0; // not 0 for a nonlinear constraint
};

// A collection's enumerator: every item once, then nullptr.
template <typename Item>
class IEnum {
public:
    virtual ~IEnum() = default;
    virtual std::shared_ptr<Item> Next() = 0;
};

class IVariables {
public:
    virtual ~IVariables() = default;
    virtual std::unique_ptr<IEnum<IVariable>> NewEnum() = 0;
    virtual Long Count() = 0;
    virtual Long IntegerCount() = 0;
    virtual Long BinaryCount() = 0;
};

class IConstraints {
public:
    virtual ~IConstraints() = default;
    virtual std::unique_ptr<IEnum<IConstraint>> NewEnum() = 0;
    virtual std::shared_ptr<IConstraint> Item(Long index) = 0; // 1-based; nullptr when there is none
    virtual Long Count() = 0;
    virtual Long RangedCount() = 0;
    virtual Long NonlinearCount() = 0;
};

class IMatrix {
public:
    virtual ~IMatrix() = default;
    // 0 when the variable does not occur in the constraint.
    virtual double Coefficient(const IConstraint& constraint, const IVariable& variable) = 0;
    virtual std::shared_ptr<IConstraints> Constraints() = 0;
    virtual std::shared_ptr<IVariables> Variables() = 0;
    virtual Long NonzeroCount() = 0;
    virtual std::string ObjectiveName() = 0;
    virtual Long NonlinearObjective() = 0; // 0 for a linear objective
    virtual Long Maximize() = 0;           // not 0 for a maximised objective
};

class IModel {
public:
    virtual ~IModel() = default;
    virtual std::shared_ptr<IMatrix> Matrix() = 0;
    virtual std::string ErrorText() = 0; // why the last read failed
    virtual Long Read(const std::string& path) = 0; // 1, 2 and 3 are failures
};

class IModels {
public:
    virtual ~IModels() = default;
    virtual std::shared_ptr<IModel> Add(const std::optional<std::string>& name = std::nullopt) = 0;
};

class IAuxiliary {
public:
    virtual ~IAuxiliary() = default;
    virtual void put_Switch(bool on) = 0;
};

class IRoot {
public:
    virtual ~IRoot() = default;
    virtual std::shared_ptr<IModels> Models() = 0;
    virtual void put_ModelFolder(const std::string& folder) = 0;
    virtual std::shared_ptr<IAuxiliary> Auxiliary() = 0;
};

// A new root object for kRootClassId; nullptr for any other identifier, or when the component
// cannot be created.
std::shared_ptr<IRoot> CreateObject(std::string_view classId);

using RootFactory = std::function<std::shared_ptr<IRoot>()>;
// Installs `factory` for CreateObject and returns the one it replaces; an empty one restores
// the component's own.
RootFactory SetRootFactory(RootFactory factory);

} // namespace optimax
