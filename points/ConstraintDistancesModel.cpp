#include "points/ConstraintDistancesModel.h"

#include "core/ModelStore.h"
#include "points/PointEvaluation.h"

#include <algorithm>

namespace varnix {

int ConstraintDistancesModel::rowCount(const QModelIndex& parent) const
{
    // Never beyond the constraints there are: the list may be older than the model.
    return parent.isValid() ? 0 : static_cast<int>(std::min(ConstraintDistances.lines.size(), Cons.size()));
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
