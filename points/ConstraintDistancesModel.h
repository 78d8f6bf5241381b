#pragma once
// The list "Distance from  Con." on screen: one line per constraint of ConstraintDistances,
// made only when a view paints it (1e5 constraints cost nothing until they show).
#include <QAbstractListModel>

namespace varnix {

class ConstraintDistancesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // ConstraintDistances was rebuilt or cleared.
    void Reload();
};

} // namespace varnix
