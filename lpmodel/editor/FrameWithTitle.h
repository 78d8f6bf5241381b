#pragma once
// A frame with a title, like a group box, whose title can change at every line the user
// steps to: a new title repaints the title alone, where a group box's would lay out and
// repaint everything around it.
#include <QGroupBox>

namespace quillet {

class FrameWithTitle : public QGroupBox {
    Q_OBJECT
public:
    explicit FrameWithTitle(QWidget* parent = nullptr);

    // The title, as plain text.
    void setTitleText(const QString& text);
    QString titleText() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace quillet
