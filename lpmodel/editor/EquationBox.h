#pragma once
// The equation box: a read-only text box in a fixed-pitch font that holds one row's label,
// the row's name, ":  " and its equation text. An objective can have hundreds of thousands
// of terms, so the box formats and lays out only the terms it shows: its text is a list of
// pieces (the head, one piece per term, the tail), the scroll bar counts pieces, and a paint
// lays out lines from the first piece in view until the box is full. Lines break between
// pieces, and inside a piece wider than a line at its last blank (or anywhere, without one);
// a line is as long as its text, measured as drawn, fits inside the margins.
#include <QAbstractScrollArea>

#include <cstdint>
#include <string>
#include <vector>

namespace quillet {

class LPModel;

class EquationBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit EquationBox(QWidget* parent = nullptr);

    // Shows the label of model row `row`.
    void showRow(const LPModel& model, std::int32_t row);
    void clear();
    bool isEmpty() const { return model_ == nullptr; }
    std::int32_t row() const { return row_; }

    // The whole text the box holds (built on request).
    std::string text() const;
    // The lines in view, as laid out for the box's width.
    std::vector<std::string> linesInView() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::int32_t pieceCount() const;
    std::string piece(std::int32_t i) const;
    // Lays out lines from piece `first` on, at most `maxLines` of them; `next` is the first
    // piece not laid out.
    std::vector<std::string> layOut(std::int32_t first, int maxLines, std::int32_t* next = nullptr) const;
    bool fitsFrom(std::int32_t first) const;
    // The width a line may take inside the margins, and about how many characters that holds.
    qreal lineRoom() const;
    int charsPerLine() const;
    int linesPerView() const;
    void updateScrollRange();

    const LPModel* model_ = nullptr;
    std::int32_t row_ = -1;
    bool rangeDue_ = true; // the scroll range is to be worked out at the next paint
};

} // namespace quillet
