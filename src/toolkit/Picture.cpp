/*
 * Painting pulls the image from the shared graphic, so a JPEG is decompressed at its first paint,
 * not when it is set, and later paints reuse the result.
 */
#include "toolkit/Picture.h"
#include "toolkit/Jpeg.h"
#include <QPainter>

const QImage& TJPEGImage::Image()
{
    // Decoded on first demand only; a picture that fails stays null and is
    // not tried again.
    if (!decoded_) {
        decoded_ = true;
        ++decodeCount_;
        image_ = DecodeJpeg(reinterpret_cast<const unsigned char*>(data_.constData()),
                            size_t(data_.size()));
    }
    return image_;
}

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(std::shared_ptr<TGraphic> picture)
{
    // Null is accepted: the next paint then draws nothing.
    picture_ = std::move(picture);
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    const QImage& image = picture_->Image();
    // A picture that failed to decode leaves the control blank too.
    if (image.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image);
    } else {
        painter.drawImage(0, 0, image);
    }
}
