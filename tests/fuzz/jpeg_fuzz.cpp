// Damaged, truncated and hostile JPEG data through the decoding path the
// splash picture takes: the stored bytes wrapped in a TJPEGImage, decoded by
// libjpeg on first demand. Nothing may crash, leak or hang, and a picture
// that decodes must be whole.
#include "toolkit/Jpeg.h"
#include "toolkit/Picture.h"
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TJPEGImage picture(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QImage& image = picture.Image();
    if (!image.isNull()) {
        // Decoded pictures are true colour at their full size: Qt's 32-bit
        // layout where libjpeg can write it, else 24 bits.
        const bool wide = image.format() == QImage::Format_RGB32;
        if ((!wide && image.format() != QImage::Format_RGB888) || image.width() <= 0
            || image.height() <= 0)
            std::abort();
        // Touch every row, so that a short buffer shows under the sanitizers;
        // in 32 bits every pixel must be opaque.
        volatile uint8_t sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            sum = uint8_t(sum + image.constScanLine(y)[image.bytesPerLine() - 1]);
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; wide && x < image.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    std::abort();
        }
    }
    // Decoded once and kept, failure included.
    if (&picture.Image() != &image || picture.DecodeCount() != 1)
        std::abort();
    // The bare decoder agrees with the picture.
    const QImage again = DecodeJpeg(data, size);
    if (again.isNull() != image.isNull())
        std::abort();
    return 0;
}
