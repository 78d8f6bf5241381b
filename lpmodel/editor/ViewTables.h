#pragma once
// The tables behind the model window's lists and grids. Each formats its cells on demand from
// the model, so a refill is a model reset whatever the model's size. The model may change
// while a view still shows an old table (a simplification asks its questions over the
// window): a line that no longer exists in the model is drawn empty, and nothing is asked of
// the model beyond its counts. The lists and the element grids offer their texts for the
// widths of their columns (platform::ColumnTextSource) without formatting each line.
#include "platform/ColumnTexts.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <vector>

namespace quillet {

class LPModel;

enum class Side { Rows, Columns };

// The row list or the column list: one line per shown row or column, its name and type word.
class ShownListTable : public QAbstractTableModel, public platform::ColumnTextSource {
public:
    ShownListTable(const LPModel& model, Side side, QObject* parent);

    // Shows what the filter selects; the number of lines.
    std::int32_t refill(int filter, bool invert);
    void clear();
    std::int32_t lines() const { return static_cast<std::int32_t>(shown_.size()); }
    // The model row or column at list position `position`; -1 when there is none.
    std::int32_t modelNumber(std::int32_t position) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;

private:
    const LPModel& model_;
    Side side_;
    std::vector<std::int32_t> shown_;
};

// The elements of one row (column name and coefficient) or of one column (row name), under
// a header.
class ElementsTable : public QAbstractTableModel, public platform::ColumnTextSource {
public:
    ElementsTable(const LPModel& model, Side side, QObject* parent);

    // Shows the elements of row or column `vector`; -1 leaves the header alone.
    void show(std::int32_t vector);
    std::int32_t vector() const { return vector_; }
    std::int32_t lines() const { return count_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void OfferColumnTexts(const platform::ColumnTextSink& take) const override;

private:
    const LPModel& model_;
    Side side_;
    std::int32_t vector_ = -1;
    std::int32_t count_ = 0;
};

// One line of fixed texts, centred: the row's relation, a column's bounds line.
class TextLineTable : public QAbstractTableModel {
public:
    TextLineTable(int cells, QObject* parent);

    void setTexts(std::vector<QString> texts);
    void clear() { setTexts({}); }
    QString text(int cell) const { return cell < static_cast<int>(texts_.size()) ? texts_[cell] : QString(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int cells_;
    std::vector<QString> texts_;
};

// Model text as shown in a cell.
inline QString modelText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quillet
