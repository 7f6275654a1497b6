#pragma once

#include "figure/framework/Bitmap.h"

#include <QImage>
#include <QWidget>

// A control that shows a bitmap: one drawn elsewhere (the figure's
// surface), unscaled from the top-left corner, or a stored picture,
// stretched to the control or not.
class TImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit TImageControl(QWidget* Parent = nullptr);

    // Shows Bitmap, which must outlive the control or be replaced first.
    void ShowBitmap(const TBitmap* Bitmap);
    void SetPicture(const QImage& Image);
    bool HasPicture() const { return !Picture.isNull(); }
    void SetStretch(bool On);

    // Keeps the control's geometry equal to its parent's client area.
    void AlignClient();

signals:
    // Every press, the second of a double click too (QWidget passes it to
    // mousePressEvent); moves with or without a button pressed.
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A left press and release on the control.
    void Click();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    const TBitmap* Shown = nullptr;
    QImage Picture;
    bool Stretch = false;
};
