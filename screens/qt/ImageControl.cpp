#include "ImageControl.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

namespace kolt {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Rebuild();
}

void ImageControl::SetPicture(const QImage& image) {
    // The same picture again (an empty box emptied) leaves the screen as it
    // is: nothing to redraw.
    if (!image_.isNull() && image == image_) return;
    image_ = image;
    Rebuild();
}

void ImageControl::Rebuild() {
    picture_ = QPixmap::fromImage(image_);
    if (transparent_ && !image_.isNull()) {
        // The ground colour is whatever the bottom-left corner shows.
        const QRgb ground = image_.pixel(0, image_.height() - 1);
        picture_.setMask(picture_.createMaskFromColor(QColor::fromRgb(ground), Qt::MaskInColor));
    }
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    if (stretch_)
        painter.drawPixmap(rect(), picture_);
    else
        painter.drawPixmap(0, 0, picture_);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt would hand the second press of a double-click on as another press;
    // the form library reports it as a double-click, which nothing here
    // handles, so its release is no click.
    pressed_ = false;
    event->accept();
}

}  // namespace kolt
