#include "tests/access/OptimaxDouble.h"

#include <algorithm>

namespace optimax_double {

namespace {

// Records its own release under `name`.
class Released {
public:
    Released(Script& script, const char* name) : script_(script), name_(name) {}
    ~Released()
    {
        if (name_)
            script_.released.push_back(name_);
    }

protected:
    Script& script_;

private:
    const char* name_;
};

class VariableObject final : public optimax::IVariable {
public:
    explicit VariableObject(const Variable& v) : v_(v) {}
    double ObjectiveCoefficient() const override { return v_.objective; }
    double LowerBound() const override { return v_.lower; }
    double UpperBound() const override { return v_.upper; }
    std::string Name() const override { return v_.name; }
    Long Index() const override { return v_.index; }
    Long IntegerFlag() const override { return v_.integer; }
    Long BinaryFlag() const override { return v_.binary; }

private:
    Variable v_;
};

class ConstraintObject final : public optimax::IConstraint {
public:
    explicit ConstraintObject(const Constraint& c) : c_(c) {}
    Long TypeCode() const override { return c_.type; }
    double LowerLimit() const override { return c_.lower; }
    double UpperLimit() const override { return c_.upper; }
    std::string Name() const override { return c_.name; }
    Long Index() const override { return c_.index; }
    Long NonlinearFlag() const override { return c_.nonlinear; }
    const Constraint& data() const { return c_; }

private:
    Constraint c_;
};

template <typename Interface, typename Object, typename Data>
class ListEnum final : public optimax::IEnum<Interface> {
public:
    explicit ListEnum(const std::vector<Data>& items) : items_(items) {}
    std::shared_ptr<Interface> Next() override
    {
        return next_ < items_.size() ? std::make_shared<Object>(items_[next_++]) : nullptr;
    }

private:
    std::vector<Data> items_;
    std::size_t next_ = 0;
};

template <typename Item, typename Flag>
Long countOf(const std::vector<Item>& items, Flag flag)
{
    return static_cast<Long>(std::count_if(items.begin(), items.end(), flag));
}

class VariablesObject final : public optimax::IVariables, Released {
public:
    explicit VariablesObject(Script& s) : Released(s, "variables") {}
    std::unique_ptr<optimax::IEnum<optimax::IVariable>> NewEnum() override
    {
        return std::make_unique<ListEnum<optimax::IVariable, VariableObject, Variable>>(script_.variables);
    }
    Long Count() override
    {
        return script_.variableCount.value_or(static_cast<Long>(script_.variables.size()));
    }
    Long IntegerCount() override
    {
        return countOf(script_.variables, [](const Variable& v) { return v.integer != 0 && v.binary == 0; });
    }
    Long BinaryCount() override
    {
        return countOf(script_.variables, [](const Variable& v) { return v.binary != 0; });
    }
};

class ConstraintsObject final : public optimax::IConstraints, Released {
public:
    explicit ConstraintsObject(Script& s) : Released(s, "constraints") {}
    std::unique_ptr<optimax::IEnum<optimax::IConstraint>> NewEnum() override
    {
        return std::make_unique<ListEnum<optimax::IConstraint, ConstraintObject, Constraint>>(script_.constraints);
    }
    std::shared_ptr<optimax::IConstraint> Item(Long index) override
    {
        for (const Constraint& c : script_.constraints)
            if (c.index == index && !script_.noItems)
                return std::make_shared<ConstraintObject>(c);
        return nullptr;
    }
    Long Count() override
    {
        return script_.constraintCount.value_or(static_cast<Long>(script_.constraints.size()));
    }
    Long RangedCount() override
    {
        return countOf(script_.constraints, [](const Constraint& c) { return c.type == 128; });
    }
    Long NonlinearCount() override
    {
        return countOf(script_.constraints, [](const Constraint& c) { return c.nonlinear != 0; });
    }
};

class MatrixObject final : public optimax::IMatrix, Released {
public:
    explicit MatrixObject(Script& s) : Released(s, "matrix") {}
    double Coefficient(const optimax::IConstraint& constraint, const optimax::IVariable& variable) override
    {
        const auto& c = dynamic_cast<const ConstraintObject&>(constraint).data();
        for (const auto& [index, value] : c.coefficients)
            if (index == variable.Index())
                return value;
        return 0;
    }
    std::shared_ptr<optimax::IConstraints> Constraints() override
    {
        return std::make_shared<ConstraintsObject>(script_);
    }
    std::shared_ptr<optimax::IVariables> Variables() override { return std::make_shared<VariablesObject>(script_); }
    Long NonzeroCount() override
    {
        Long n = 0;
        for (const Constraint& c : script_.constraints)
            n += countOf(c.coefficients, [](const std::pair<Long, double>& e) { return e.second != 0; });
        return n;
    }
    std::string ObjectiveName() override { return script_.objectiveName; }
    Long NonlinearObjective() override { return script_.nonlinearObjective; }
    Long Maximize() override { return script_.maximize; }
};

class ModelObject final : public optimax::IModel, Released {
public:
    explicit ModelObject(Script& s) : Released(s, "model") {}
    std::shared_ptr<optimax::IMatrix> Matrix() override { return std::make_shared<MatrixObject>(script_); }
    std::string ErrorText() override { return script_.errorText; }
    Long Read(const std::string& path) override
    {
        script_.calls.push_back("read " + path);
        return script_.readResult;
    }
};

class ModelsObject final : public optimax::IModels {
public:
    explicit ModelsObject(Script& s) : script_(s) {}
    std::shared_ptr<optimax::IModel> Add(const std::optional<std::string>&) override
    {
        return std::make_shared<ModelObject>(script_);
    }

private:
    Script& script_;
};

class AuxiliaryObject final : public optimax::IAuxiliary {
public:
    explicit AuxiliaryObject(Script& s) : script_(s) {}
    void put_Switch(bool on) override { script_.calls.push_back(on ? "switch 1" : "switch 0"); }

private:
    Script& script_;
};

class RootObject final : public optimax::IRoot, Released {
public:
    explicit RootObject(Script& s) : Released(s, "root") {}
    std::shared_ptr<optimax::IModels> Models() override { return std::make_shared<ModelsObject>(script_); }
    void put_ModelFolder(const std::string& folder) override { script_.calls.push_back("folder " + folder); }
    std::shared_ptr<optimax::IAuxiliary> Auxiliary() override { return std::make_shared<AuxiliaryObject>(script_); }
};

} // namespace

std::shared_ptr<optimax::IRoot> MakeRoot(Script& script)
{
    return std::make_shared<RootObject>(script);
}

InstalledDouble::InstalledDouble(Script* script)
    : previous_(optimax::SetRootFactory([script]() -> std::shared_ptr<optimax::IRoot> {
          return script ? MakeRoot(*script) : nullptr;
      }))
{
}

InstalledDouble::~InstalledDouble()
{
    optimax::SetRootFactory(previous_);
}

} // namespace optimax_double
