#pragma once

#include "framework/Bitmap.h"

#include <QImage>
#include <QWidget>

#include <functional>

// A control that shows a bitmap: one drawn elsewhere (the figure's
// surface), unscaled from the top-left corner, or a stored picture,
// stretched to the control or not.
class TImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit TImageControl(QWidget* Parent);

    // Shows Bitmap, which must outlive the control or be replaced first.
    void ShowBitmap(const TBitmap* Bitmap);
    void SetPicture(const QImage& Image);
    void SetStretch(bool On);

    // Keeps the control's geometry equal to its parent's client area.
    void AlignClient();

    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseDown;
    std::function<void(Qt::KeyboardModifiers, int X, int Y)> OnMouseMove;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseUp;
    // A left press and release on the control.
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    // QWidget passes the second press of a double click to mousePressEvent,
    // so every press reaches OnMouseDown.
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    const TBitmap* Shown = nullptr;
    QImage Picture;
    bool Stretch = false;
};
