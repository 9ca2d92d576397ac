// Texts in the program's code page, CP1251, read without Qt's ICU decoder.
#include "toolkit/CodePage.h"
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

TEST(CodePage, EveryByteReadsAsQtsOwnDecoderReadsIt)
{
    QStringDecoder qt("windows-1251");
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        EXPECT_EQ(FromCp1251(QByteArrayView(&byte, 1)), QString(qt(QByteArrayView(&byte, 1))))
            << "byte " << code;
    }
}

TEST(CodePage, TextsOfSeveralBytes)
{
    EXPECT_EQ(FromCp1251("\xC0\xC1\xC2 \xC8\xCA"), QStringLiteral("АБВ ИК"));
    EXPECT_EQ(FromCp1251("\xA8\xB8 X*"), QStringLiteral("Ёё X*"));
    // The one byte without a letter does not cut the rest off.
    EXPECT_EQ(FromCp1251("\xC0\x98\xFF"), QStringLiteral("А\u0098я"));
    EXPECT_EQ(FromCp1251(""), QString());
}

}  // namespace
