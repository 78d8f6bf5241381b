#include "lpmodel/editor/FrameWithTitle.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace quillet {

// A blank group box title keeps the room of a title in the frame's margins.
FrameWithTitle::FrameWithTitle(QWidget* parent) : QGroupBox(" ", parent) {}

void FrameWithTitle::setTitleText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // The title's strip, above what the frame holds.
    update(0, 0, width(), contentsRect().top());
}

void FrameWithTitle::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The style reads "&" as a shortcut mark; model names are plain text.
    option.text = QString(text_).replace('&', "&&");
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace quillet
