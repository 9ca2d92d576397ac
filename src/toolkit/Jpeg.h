#pragma once
// JPEG decoding through libjpeg's standard decompression sequence.
#include <QImage>
#include <cstddef>

// Decodes a whole JPEG at full size into a true-colour image. Returns a null
// image for damaged or unsupported data; never ends the process.
QImage DecodeJpeg(const unsigned char* data, size_t size);
