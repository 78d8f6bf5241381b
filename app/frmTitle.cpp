/*
 * Builds and shows the splash window in one step: the constructor fixes the size, styles the
 * frame, places a title, a picture and a version line at set pixel positions, then makes the
 * window visible, so a caller need not show it. The picture is painted in code, so no image file
 * is read. Load and Current only pass on to the base class.
 */
#include "app/frmTitle.h"

#include "app/AppInfo.h"
#include "core/MainIcon.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace varnix {

namespace {
// 7620 by 3735 twips; the picture is 215 by 147 pixels.
constexpr int kWidth = 508;
// At 15 twips a pixel, 7620 / 15 = 508 and 3735 / 15 = 249.
constexpr int kHeight = 249;
constexpr int kPictureWidth = 215;
constexpr int kPictureHeight = 147;

// A sampled curve over a grid: what the program does, as a picture.
QPixmap splashPicture()
{
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    sky.setColorAt(1, QColor(0x9d, 0xc3, 0xe6));
    // A new pixmap holds undefined pixels, so the gradient must cover all of it before the grid
    // and the curve go on top.
    p.fillRect(pixmap.rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int x = 0; x < kPictureWidth; x += 20)
        p.drawLine(x, 0, x, kPictureHeight);
    for (int y = 0; y < kPictureHeight; y += 20)
        p.drawLine(0, y, kPictureWidth, y);
    QPainterPath curve;
    curve.moveTo(10, 30);
    curve.cubicTo(60, 150, 150, 150, 205, 30);
    p.setPen(QPen(QColor(0xff, 0xd7, 0x00), 3));
    p.drawPath(curve);
    p.setBrush(Qt::white);
    // Without this the dots would get the curve's yellow outline, 3 pixels wide.
    p.setPen(Qt::NoPen);
    for (qreal t = 0.1; t < 1.0; t += 0.2) {
        QPointF pt = curve.pointAtPercent(t);
        p.drawEllipse(pt, 4, 4);
    }
    return pixmap;
}
} // namespace

frmTitle* frmTitle::Load(QWidget* mainWindow)
{
    return load(mainWindow);
}

frmTitle* frmTitle::Current()
{
    return current();
}

frmTitle::frmTitle(QWidget* mainWindow)
    : SingleWindow("frmTitle", mainWindow), Command1(new QPushButton("Varnix", this)),
      Picture(new QLabel(this)), lblVersion(new QLabel(this))
{
    setWindowIcon(MainIcon());
    setAutoFillBackground(true);
    // A custom widget class needs this attribute to paint a style sheet's background and border;
    // the #frmTitle selector keeps both off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet("#frmTitle { border: 2px solid #1f4e79; background: #f4f1e8; }");
    setFixedSize(kWidth, kHeight);

    Command1->setObjectName("Command1");
    QFont title("Times New Roman", 36, QFont::Bold);
    Command1->setFont(title);
    Command1->setFlat(true);
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->setGeometry(250, 40, 230, 80);

    Picture->setObjectName("Picture");
    Picture->setPixmap(splashPicture());
    // The picture ends at x = 20 + 215 = 235, 15 pixels short of the right-hand column at 250.
    Picture->setGeometry(20, 50, kPictureWidth, kPictureHeight);

    lblVersion->setObjectName("lblVersion");
    lblVersion->setText(QString::fromStdString("Version " + kVersion));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setGeometry(250, 140, 230, 30);

    setVisible(true);
    raise();
}

} // namespace varnix
