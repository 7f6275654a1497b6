// The least a Qt Widgets program does to show a 704 x 614 image: the
// reference of window-start.sh. Ends after the image's first paint.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace
{

class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(const QWidget* Image) : Image(Image) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Watched == Image)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }

private:
    const QWidget* Image;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QImage image(704, 614, QImage::Format_RGB32);
    image.fill(Qt::white);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image));
    TFirstPaint firstPaint(&label);
    application.installEventFilter(&firstPaint);
    label.show();
    return application.exec();
}
