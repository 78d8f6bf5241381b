#include "lpmodel/editor/EquationBox.h"

#include "lpmodel/LPModel.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace quillet {

namespace {
constexpr int kMargin = 3;

QFont boxFont()
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Whether `text` fits in `room` pixels, measured as it is drawn.
bool fits(const QFontMetricsF& metrics, const QString& text, qreal room)
{
    return metrics.horizontalAdvance(text) <= room;
}

// How many characters of `text`, from its start, fit in `room` pixels.
int fittingChars(const QFontMetricsF& metrics, const QString& text, qreal room)
{
    int low = 0, high = static_cast<int>(text.size());
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (fits(metrics, text.left(mid), room))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// Breaks `rest` into `lines`, the first part continuing `line`: at the last blank that
// fits, or anywhere when none does (at least one character a line).
void breakWide(QString& line, QString rest, const QFontMetricsF& metrics, qreal room, std::vector<QString>& lines)
{
    while (!fits(metrics, line + rest, room)) {
        const int fit = fittingChars(metrics, line + rest, room) - static_cast<int>(line.size());
        const int blank = fit > 0 ? static_cast<int>(rest.lastIndexOf(' ', fit)) : -1;
        if (blank > 0) {
            line += rest.left(blank);
            rest = rest.mid(blank + 1);
        } else if (!line.isEmpty()) {
            // The next word fits on a line of its own, or starts there.
        } else {
            const int take = std::max(1, fit);
            line = rest.left(take);
            rest = rest.mid(take);
        }
        lines.push_back(line);
        line.clear();
    }
    line += rest;
}
} // namespace

EquationBox::EquationBox(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFont(boxFont());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void EquationBox::showRow(const LPModel& model, std::int32_t row)
{
    model_ = &model;
    row_ = row;
    verticalScrollBar()->setValue(0);
    rangeDue_ = true;
    viewport()->update();
}

void EquationBox::clear()
{
    model_ = nullptr;
    row_ = -1;
    verticalScrollBar()->setValue(0);
    rangeDue_ = true;
    viewport()->update();
}

std::int32_t EquationBox::pieceCount() const
{
    if (!model_ || row_ < 0 || row_ >= model_->NumRows())
        return 0;
    return model_->rowCount(row_) + 2;
}

std::string EquationBox::piece(std::int32_t i) const
{
    // A piece the model no longer has (it changed since the box was filled) is empty.
    if (!model_ || row_ < 0 || row_ >= model_->NumRows())
        return {};
    const std::int32_t terms = model_->rowCount(row_);
    if (i == 0)
        return std::string(model_->rowName(row_)) + ":  " + model_->rowEquationHead(row_);
    if (i <= terms) {
        std::string term;
        model_->appendRowEquationTerm(term, row_, i - 1);
        return term;
    }
    return i == terms + 1 ? model_->rowEquationTail(row_) : std::string();
}

std::string EquationBox::text() const
{
    std::string all;
    const std::int32_t n = pieceCount();
    for (std::int32_t i = 0; i < n; ++i)
        all += piece(i);
    return all;
}

qreal EquationBox::lineRoom() const
{
    return std::max<qreal>(1, viewport()->width() - 2 * kMargin);
}

int EquationBox::charsPerLine() const
{
    const qreal advance = std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M')));
    return std::max(1, static_cast<int>(lineRoom() / advance));
}

int EquationBox::linesPerView() const
{
    return std::max(1, viewport()->height() / std::max(1, fontMetrics().lineSpacing()));
}

std::vector<std::string> EquationBox::layOut(std::int32_t first, int maxLines, std::int32_t* next) const
{
    const QFontMetricsF metrics(font());
    const qreal room = lineRoom();
    const std::int32_t n = pieceCount();
    std::vector<QString> lines;
    QString line;
    std::int32_t i = first;
    for (; i < n && static_cast<int>(lines.size()) < maxLines; ++i) {
        const QString p = QString::fromStdString(piece(i));
        if (fits(metrics, line + p, room))
            line += p;
        else if (fits(metrics, p, room)) {
            lines.push_back(line);
            line = p;
        } else
            breakWide(line, p, metrics, room, lines);
    }
    if (!line.isEmpty())
        lines.push_back(line);
    // Pieces laid out beyond the last line asked for do not count as laid out.
    if (static_cast<int>(lines.size()) > maxLines) {
        lines.resize(static_cast<size_t>(maxLines));
        i = std::min(i, n - 1);
    }
    if (next)
        *next = i;
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const QString& l : lines)
        out.push_back(l.toStdString());
    return out;
}

std::vector<std::string> EquationBox::linesInView() const
{
    return layOut(verticalScrollBar()->value(), linesPerView());
}

bool EquationBox::fitsFrom(std::int32_t first) const
{
    const int lines = linesPerView();
    std::int32_t next = 0;
    return static_cast<int>(layOut(first, lines + 1, &next).size()) <= lines && next >= pieceCount();
}

void EquationBox::updateScrollRange()
{
    const std::int32_t n = pieceCount();
    const int lines = linesPerView();
    std::int32_t inView = 0;
    const bool fitsWhole = static_cast<int>(layOut(0, lines + 1, &inView).size()) <= lines && inView >= n;
    std::int32_t last = 0;
    if (!fitsWhole) {
        // The first piece from which the rest fits in the box: estimated from the end by
        // characters, then moved on until it does.
        const int width = charsPerLine();
        int chars = 0;
        last = n;
        while (last > 0) {
            chars += std::max<int>(1, static_cast<int>(QString::fromStdString(piece(last - 1)).size()));
            if ((chars + width - 1) / width > lines)
                break;
            --last;
        }
        for (int tries = 0; last < n - 1 && tries < 64 && !fitsFrom(last); ++tries)
            ++last;
    }
    verticalScrollBar()->setRange(0, last);
    verticalScrollBar()->setPageStep(std::max<std::int32_t>(1, inView - 1));
    verticalScrollBar()->setSingleStep(1);
}

void EquationBox::paintEvent(QPaintEvent*)
{
    // The scroll range is worked out when the box is painted: a row shown and replaced before
    // that costs nothing more.
    if (rangeDue_) {
        rangeDue_ = false;
        updateScrollRange();
    }
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = fontMetrics();
    int y = metrics.ascent() + 1;
    for (const std::string& line : layOut(verticalScrollBar()->value(), linesPerView() + 1)) {
        painter.drawText(kMargin, y, QString::fromStdString(line));
        y += metrics.lineSpacing();
    }
}

void EquationBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    rangeDue_ = true;
}

void EquationBox::keyPressEvent(QKeyEvent* event)
{
    // The text cannot be changed; Copy takes all of it.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(QString::fromStdString(text()));
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace quillet
