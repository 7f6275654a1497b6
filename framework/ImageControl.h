#pragma once

#include "framework/Canvas.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

// A control that shows a bitmap: drawn on through its canvas, or a stored
// picture. The canvas's bitmap is made the first time the canvas is used,
// with the control's size at that moment, and keeps that size. The bitmap is
// shown unscaled from the top-left corner, or stretched to the control.
class TImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit TImageControl(QWidget* Parent);

    TCanvas& Canvas();
    const QImage& Bitmap() const { return Picture; }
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
    QImage Picture;
    std::unique_ptr<TCanvas> PictureCanvas;
    bool Stretch = false;
};
