#include "toolkit/CodePage.h"
#include <QStringDecoder>
#include <iconv.h>
#include <string>

QString FromCp1251(QByteArrayView bytes)
{
    // glibc's converter: Qt decodes this code page through ICU, whose tables
    // would cost a megabyte of memory for a handful of letters.
    static const iconv_t converter = iconv_open("UTF-8", "CP1251");
    if (converter == iconv_t(-1))
        return QStringDecoder("windows-1251").decode(bytes);

    // One CP1251 byte is at most three bytes of UTF-8.
    std::string utf8(size_t(bytes.size()) * 3, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char* out = utf8.data();
    size_t outLeft = utf8.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &out, &outLeft) == size_t(-1)) {
        // The one byte the code page leaves undefined (0x98) stands for the
        // control character of the same number, as in Windows and in Qt.
        if (outLeft < 2)
            break;
        const auto byte = static_cast<unsigned char>(*in);
        *out++ = char(0xC0 | (byte >> 6));
        *out++ = char(0x80 | (byte & 0x3F));
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    return QString::fromUtf8(utf8.data(), qsizetype(out - utf8.data()));
}
