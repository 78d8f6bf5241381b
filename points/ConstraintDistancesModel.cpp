#include "points/ConstraintDistancesModel.h"

#include "points/PointEvaluation.h"

namespace varnix {

int ConstraintDistancesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(ConstraintDistances.lines.size());
}

QVariant ConstraintDistancesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(ConstraintStatusLine(index.row()));
}

void ConstraintDistancesModel::Reload()
{
    beginResetModel();
    endResetModel();
}

} // namespace varnix
