#include "toolkit/Jpeg.h"
#include <QtGlobal>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>

namespace {

#ifdef JCS_ALPHA_EXTENSIONS
// libjpeg-turbo writes Qt's 32-bit layout itself (0xffRRGGBB in the
// machine's byte order), so the picture is drawn and scaled as it is, with no
// conversion of every pixel first.
constexpr J_COLOR_SPACE OutputSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr int OutputComponents = 4;
constexpr QImage::Format OutputFormat = QImage::Format_RGB32;
#else
constexpr J_COLOR_SPACE OutputSpace = JCS_RGB;
constexpr int OutputComponents = 3;
constexpr QImage::Format OutputFormat = QImage::Format_RGB888;
#endif

// Larger pictures are refused before any pixel memory is taken, so a damaged
// header cannot ask for gigabytes.
constexpr JDIMENSION MaxSide = 16384;
constexpr uint64_t MaxPixels = 100'000'000;
// Ceiling for libjpeg's own working memory (progressive coefficient buffers).
constexpr long MaxWorkingMemory = 512L * 1024 * 1024;

// libjpeg reports errors through its error manager; the standard one prints
// and ends the process. Ours jumps back to the decoder instead.
struct TJpegErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Return;
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Return, 1);
}

// Warnings mean corrupt data (a premature end, a bad Huffman code): the
// picture is refused whole rather than shown half grey. Trace messages are
// dropped.
void RefuseOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        JumpBack(info);
}

void StaySilent(j_common_ptr) {}

// The standard decompression sequence. Kept apart from DecodeJpeg so that no
// C++ object of this frame lives across the setjmp; `image` belongs to the
// caller and is only assigned between calls into libjpeg.
bool DecodeInto(jpeg_decompress_struct& info, TJpegErrors& errors,
                const unsigned char* data, size_t size, QImage& image)
{
    if (setjmp(errors.Return))
        return false;

    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = MaxWorkingMemory;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);

    if (info.image_width == 0 || info.image_height == 0 || info.image_width > MaxSide
        || info.image_height > MaxSide
        || uint64_t(info.image_width) * info.image_height > MaxPixels)
        return false;

    info.out_color_space = OutputSpace;
    jpeg_start_decompress(&info);
    if (info.output_components != OutputComponents)
        return false;

    image = QImage(int(info.output_width), int(info.output_height), OutputFormat);
    if (image.isNull())
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

QImage DecodeJpeg(const unsigned char* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    jpeg_decompress_struct info{};
    TJpegErrors errors{};
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JumpBack;
    errors.Manager.emit_message = RefuseOnWarning;
    errors.Manager.output_message = StaySilent;

    QImage image;
    const bool decoded = DecodeInto(info, errors, data, size, image);
    jpeg_destroy_decompress(&info);
    return decoded ? image : QImage();
}
