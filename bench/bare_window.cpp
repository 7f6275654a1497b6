// The least a Qt Widgets program does to show a 704 x 614 image: the
// reference of window-start.sh. Ends when the image is first painted
// (FirstPaint.h).

#include "FirstPaint.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QImage image(704, 614, QImage::Format_RGB32);
    image.fill(Qt::white);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image));
    TFirstPaint firstPaint([&] { return static_cast<const QWidget*>(&label); });
    application.installEventFilter(&firstPaint);
    label.show();
    return application.exec();
}
