#include "widgets/framework/ImageControl.h"

#include "widgets/framework/BitmapImage.h"

#include <QMouseEvent>
#include <QPainter>

TImageControl::TImageControl(QWidget* Parent) : QWidget(Parent)
{
    setMouseTracking(true); // moves without a pressed button are signalled too
}

void TImageControl::ShowBitmap(const TBitmap* Bitmap)
{
    Shown = Bitmap;
    update();
}

void TImageControl::SetPicture(const QImage& Image)
{
    Picture = Image.convertToFormat(QImage::Format_RGB32);
    update();
}

void TImageControl::SetStretch(bool On)
{
    Stretch = On;
    update();
}

void TImageControl::AlignClient()
{
    setGeometry(parentWidget()->rect());
    parentWidget()->installEventFilter(this);
}

bool TImageControl::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == parentWidget() && Event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(Watched, Event);
}

void TImageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A drawn bitmap is shown where it lies, without a copy.
    const QImage image = Shown ? ImageOf(*Shown) : Picture;
    if (Stretch)
    {
        painter.setRenderHint(QPainter::SmoothPixmapTransform); // even rules at any size
        painter.drawImage(rect(), image);
        return;
    }
    painter.drawImage(0, 0, image);
    // The bitmap keeps its first size; what an enlarged control shows
    // beyond it is white, not what lies beneath.
    for (const QRect& beyond : QRegion(rect()) - QRegion(image.rect()))
        painter.fillRect(beyond, Qt::white);
}

void TImageControl::mousePressEvent(QMouseEvent* Event)
{
    emit MouseDown(Event->button(), Event->modifiers(), int(Event->position().x()), int(Event->position().y()));
}

void TImageControl::mouseMoveEvent(QMouseEvent* Event)
{
    emit MouseMove(Event->modifiers(), int(Event->position().x()), int(Event->position().y()));
}

void TImageControl::mouseReleaseEvent(QMouseEvent* Event)
{
    emit MouseUp(Event->button(), Event->modifiers(), int(Event->position().x()), int(Event->position().y()));
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        emit Click();
}
