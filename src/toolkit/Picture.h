#pragma once
// Pictures and the control that shows one.
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <memory>

// A picture kept in its stored form until first asked for its image.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    // The decoded image; null when the stored data could not be decoded.
    virtual const QImage& Image() = 0;
};

// A bitmap or icon image, already decoded.
class TBitmapGraphic : public TGraphic {
public:
    explicit TBitmapGraphic(QImage image) : image_(std::move(image)) {}
    const QImage& Image() override { return image_; }

private:
    QImage image_;
};

// A JPEG held compressed; decoded by libjpeg once, at the first Image() call,
// and kept.
class TJPEGImage : public TGraphic {
public:
    explicit TJPEGImage(QByteArray compressed) : data_(std::move(compressed)) {}
    const QImage& Image() override;
    bool Decoded() const { return decoded_; }
    int DecodeCount() const { return decodeCount_; }
    const QByteArray& Data() const { return data_; }

private:
    QByteArray data_;
    QImage image_;
    bool decoded_ = false;
    int decodeCount_ = 0;
};

// The picture control: draws its graphic at natural size or, with Stretch,
// scaled to the whole control without keeping the aspect ratio.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    void SetPicture(std::shared_ptr<TGraphic> picture);
    TGraphic* Picture() const { return picture_.get(); }
    void SetStretch(bool stretch) { stretch_ = stretch; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<TGraphic> picture_;
    bool stretch_ = false;
};
