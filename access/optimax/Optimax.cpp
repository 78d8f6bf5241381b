// The Optimax stand-in: an MPS file read through Quillet, answering the component's objects.
#include "access/optimax/Optimax.h"

#include "lpmodel/LPModel.h"

#include <cstdint>
#include <sys/stat.h>
#include <vector>

namespace optimax {

namespace {

// What a read gave: the library's model and the objects over it. The objects live in two
// arrays, so a coefficient's constraint and variable are found by their addresses.
class ModelData;

class VariableObject final : public IVariable {
public:
    VariableObject(const ModelData& data, std::int32_t column) : data_(&data), column_(column) {}
    double ObjectiveCoefficient() const override;
    double LowerBound() const override;
    double UpperBound() const override;
    std::string Name() const override;
    Long Index() const override { return column_ + 1; }
    Long IntegerFlag() const override;
    Long BinaryFlag() const override;
    std::int32_t column() const { return column_; }

private:
    const ModelData* data_;
    std::int32_t column_;
};

class ConstraintObject final : public IConstraint {
public:
    ConstraintObject(const ModelData& data, std::int32_t row, Long index) : data_(&data), row_(row), index_(index) {}
    Long TypeCode() const override;
    double LowerLimit() const override;
    double UpperLimit() const override;
    std::string Name() const override;
    Long Index() const override { return index_; }
    Long NonlinearFlag() const override { return 0; }
    std::int32_t row() const { return row_; }

private:
    const ModelData* data_;
    std::int32_t row_;
    Long index_;
};

// The object of `objects` that `p` points to, or nullptr when it is none of them.
template <typename Object, typename Interface>
const Object* ownObject(const std::vector<Object>& objects, const Interface* p)
{
    if (objects.empty())
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(static_cast<const Interface*>(objects.data()));
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    if (at < first)
        return nullptr;
    const std::uintptr_t offset = at - first;
    const std::size_t k = offset / sizeof(Object);
    return k < objects.size() && offset % sizeof(Object) == 0 ? &objects[k] : nullptr;
}

class ModelData {
public:
    explicit ModelData(std::shared_ptr<quillet::LPModel> lp) : lp_(std::move(lp))
    {
        const std::int32_t columns = lp_->NumberOfColumns();
        variables_.reserve(static_cast<std::size_t>(columns));
        objective_.assign(static_cast<std::size_t>(columns), 0.0);
        for (std::int32_t j = 0; j < columns; ++j) {
            variables_.emplace_back(*this, j);
            const std::string type = lp_->ColType(j);
            integers_ += type == "I";
            binaries_ += type == "B";
        }
        for (std::int32_t r = 0; r < lp_->NumberOfRows(); ++r) {
            if (lp_->RowType(r) != "N") {
                constraints_.emplace_back(*this, r, static_cast<Long>(constraints_.size() + 1));
                ranged_ += lp_->RowType(r) == "R";
                for (std::int32_t k = 0; k < lp_->RowNumberElements(r); ++k)
                    nonzeros_ += lp_->RowElementValue(r, k) != 0.0;
            } else if (objectiveRow_ < 0) {
                objectiveRow_ = r;
                for (std::int32_t k = lp_->RowNumberElements(r) - 1; k >= 0; --k)
                    objective_[static_cast<std::size_t>(lp_->RowElementCol(r, k))] = lp_->RowElementValue(r, k);
            }
        }
    }

    const quillet::LPModel& lp() const { return *lp_; }
    const std::vector<VariableObject>& variables() const { return variables_; }
    const std::vector<ConstraintObject>& constraints() const { return constraints_; }
    double objectiveCoefficient(std::int32_t column) const { return objective_[static_cast<std::size_t>(column)]; }
    std::string objectiveName() const { return objectiveRow_ < 0 ? std::string() : lp_->RowName(objectiveRow_); }
    Long integers() const { return integers_; }
    Long binaries() const { return binaries_; }
    Long ranged() const { return ranged_; }
    Long nonzeros() const { return nonzeros_; }

private:
    std::shared_ptr<quillet::LPModel> lp_;
    std::vector<VariableObject> variables_;
    std::vector<ConstraintObject> constraints_;
    std::vector<double> objective_; // the objective row, dense
    std::int32_t objectiveRow_ = -1;
    Long integers_ = 0, binaries_ = 0, ranged_ = 0, nonzeros_ = 0;
};

double VariableObject::ObjectiveCoefficient() const
{
    return data_->objectiveCoefficient(column_);
}
double VariableObject::LowerBound() const
{
    return data_->lp().ColLowerBound(column_);
}
double VariableObject::UpperBound() const
{
    return data_->lp().ColUpperBound(column_);
}
std::string VariableObject::Name() const
{
    return data_->lp().ColName(column_);
}
Long VariableObject::IntegerFlag() const
{
    const std::string type = data_->lp().ColType(column_);
    return type == "I" || type == "B" ? 1 : 0;
}
Long VariableObject::BinaryFlag() const
{
    return data_->lp().ColType(column_) == "B" ? 1 : 0;
}

Long ConstraintObject::TypeCode() const
{
    const std::string type = data_->lp().RowType(row_);
    switch (type.empty() ? ' ' : type[0]) {
    case 'E': return 16;
    case 'L': return 32;
    case 'G': return 64;
    case 'R': return 128;
    default: return 0;
    }
}
double ConstraintObject::LowerLimit() const
{
    return data_->lp().RowLowerBound(row_);
}
double ConstraintObject::UpperLimit() const
{
    return data_->lp().RowUpperBound(row_);
}
std::string ConstraintObject::Name() const
{
    return data_->lp().RowName(row_);
}

// Walks one of the model's object arrays; the items share the model's life.
template <typename Interface, typename Object>
class ArrayEnum final : public IEnum<Interface> {
public:
    ArrayEnum(std::shared_ptr<const ModelData> data, const std::vector<Object>& objects)
        : data_(std::move(data)), objects_(objects)
    {
    }
    std::shared_ptr<Interface> Next() override
    {
        if (next_ >= objects_.size())
            return nullptr;
        const Object& object = objects_[next_++];
        return std::shared_ptr<Interface>(data_, const_cast<Object*>(&object));
    }

private:
    std::shared_ptr<const ModelData> data_;
    const std::vector<Object>& objects_;
    std::size_t next_ = 0;
};

class VariablesObject final : public IVariables {
public:
    explicit VariablesObject(std::shared_ptr<const ModelData> data) : data_(std::move(data)) {}
    std::unique_ptr<IEnum<IVariable>> NewEnum() override
    {
        return std::make_unique<ArrayEnum<IVariable, VariableObject>>(data_, data_->variables());
    }
    Long Count() override { return static_cast<Long>(data_->variables().size()); }
    Long IntegerCount() override { return data_->integers(); }
    Long BinaryCount() override { return data_->binaries(); }

private:
    std::shared_ptr<const ModelData> data_;
};

class ConstraintsObject final : public IConstraints {
public:
    explicit ConstraintsObject(std::shared_ptr<const ModelData> data) : data_(std::move(data)) {}
    std::unique_ptr<IEnum<IConstraint>> NewEnum() override
    {
        return std::make_unique<ArrayEnum<IConstraint, ConstraintObject>>(data_, data_->constraints());
    }
    std::shared_ptr<IConstraint> Item(Long index) override
    {
        const auto& all = data_->constraints();
        if (index < 1 || static_cast<std::size_t>(index) > all.size())
            return nullptr;
        return std::shared_ptr<IConstraint>(data_, const_cast<ConstraintObject*>(&all[static_cast<std::size_t>(index - 1)]));
    }
    Long Count() override { return static_cast<Long>(data_->constraints().size()); }
    Long RangedCount() override { return data_->ranged(); }
    Long NonlinearCount() override { return 0; }

private:
    std::shared_ptr<const ModelData> data_;
};

// The coefficients of the constraint asked last are kept as a dense row, so the pairs of one
// constraint cost an array read each.
class MatrixObject final : public IMatrix {
public:
    explicit MatrixObject(std::shared_ptr<const ModelData> data)
        : data_(std::move(data)), dense_(data_->variables().size(), 0.0)
    {
    }
    double Coefficient(const IConstraint& constraint, const IVariable& variable) override
    {
        if (&constraint != denseFor_ && !loadRow(constraint))
            return 0;
        const VariableObject* v = ownObject(data_->variables(), &variable);
        return v ? dense_[static_cast<std::size_t>(v->column())] : 0.0;
    }
    std::shared_ptr<IConstraints> Constraints() override { return std::make_shared<ConstraintsObject>(data_); }
    std::shared_ptr<IVariables> Variables() override { return std::make_shared<VariablesObject>(data_); }
    Long NonzeroCount() override { return data_->nonzeros(); }
    std::string ObjectiveName() override { return data_->objectiveName(); }
    Long NonlinearObjective() override { return 0; }
    Long Maximize() override { return 0; }

private:
    // The dense row of `constraint`; false when it is not one of this model's.
    bool loadRow(const IConstraint& constraint)
    {
        const ConstraintObject* c = ownObject(data_->constraints(), &constraint);
        if (!c)
            return false;
        const quillet::LPModel& lp = data_->lp();
        if (denseRow_ >= 0)
            for (std::int32_t k = 0; k < lp.RowNumberElements(denseRow_); ++k)
                dense_[static_cast<std::size_t>(lp.RowElementCol(denseRow_, k))] = 0.0;
        // Backwards, so that of two entries for one column the first counts, as in ElementValue.
        for (std::int32_t k = lp.RowNumberElements(c->row()) - 1; k >= 0; --k)
            dense_[static_cast<std::size_t>(lp.RowElementCol(c->row(), k))] = lp.RowElementValue(c->row(), k);
        denseFor_ = &constraint;
        denseRow_ = c->row();
        return true;
    }

    std::shared_ptr<const ModelData> data_;
    std::vector<double> dense_;
    const IConstraint* denseFor_ = nullptr;
    std::int32_t denseRow_ = -1;
};

// The model folder, shared by the root and the models it adds.
using Folder = std::shared_ptr<std::string>;

class ModelObject final : public IModel {
public:
    explicit ModelObject(Folder folder) : folder_(std::move(folder)) {}
    std::shared_ptr<IMatrix> Matrix() override
    {
        if (!data_)
            data_ = std::make_shared<const ModelData>(std::make_shared<quillet::LPModel>());
        return std::make_shared<MatrixObject>(data_);
    }
    std::string ErrorText() override { return errorText_; }
    Long Read(const std::string& path) override
    {
        const std::string file = path.empty() || path.front() == '/' || folder_->empty() ? path : *folder_ + "/" + path;
        struct stat st{};
        if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return 3;
        auto lp = std::make_shared<quillet::LPModel>();
        if (!lp->ReadWithoutQuestions(file, errorText_))
            return 2;
        errorText_.clear();
        data_ = std::make_shared<const ModelData>(std::move(lp));
        return 0;
    }

private:
    Folder folder_;
    std::shared_ptr<const ModelData> data_;
    std::string errorText_;
};

class ModelsObject final : public IModels {
public:
    explicit ModelsObject(Folder folder) : folder_(std::move(folder)) {}
    std::shared_ptr<IModel> Add(const std::optional<std::string>&) override
    {
        return std::make_shared<ModelObject>(folder_);
    }

private:
    Folder folder_;
};

class AuxiliaryObject final : public IAuxiliary {
public:
    void put_Switch(bool on) override { on_ = on; }

private:
    bool on_ = false;
};

class RootObject final : public IRoot {
public:
    std::shared_ptr<IModels> Models() override { return std::make_shared<ModelsObject>(folder_); }
    void put_ModelFolder(const std::string& folder) override { *folder_ = folder; }
    std::shared_ptr<IAuxiliary> Auxiliary() override { return auxiliary_; }

private:
    Folder folder_ = std::make_shared<std::string>();
    std::shared_ptr<IAuxiliary> auxiliary_ = std::make_shared<AuxiliaryObject>();
};

RootFactory& installedFactory()
{
    static RootFactory factory;
    return factory;
}

} // namespace

std::shared_ptr<IRoot> CreateObject(std::string_view classId)
{
    if (classId != kRootClassId)
        return nullptr;
    const RootFactory& factory = installedFactory();
    return factory ? factory() : std::make_shared<RootObject>();
}

RootFactory SetRootFactory(RootFactory factory)
{
    RootFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

} // namespace optimax
