// The pictures carried by the program: the splash photograph as stored and as
// decoded, decoding of damaged JPEG data, and the two 16-colour icons.
#include "game/Unit4.h"
#include "support/GameForms.h"
#include "toolkit/Jpeg.h"
#include "toolkit/Picture.h"
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

QByteArray Resource(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Photograph()
{
    static const QByteArray data = Resource(":/splash.jpg");
    return data;
}

QImage Decode(const QByteArray& data)
{
    return DecodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
}

int Byte(const QByteArray& data, qsizetype at)
{
    return static_cast<unsigned char>(data[at]);
}

// A marker segment of the stored picture: its code and where its payload starts.
struct Segment {
    int Marker = 0;
    qsizetype Payload = 0;
};

// The segments before the first scan.
std::vector<Segment> HeaderSegments(const QByteArray& data)
{
    std::vector<Segment> segments;
    qsizetype at = 2;  // past SOI
    while (at + 4 <= data.size() && Byte(data, at) == 0xFF) {
        const int marker = Byte(data, at + 1);
        const int length = Byte(data, at + 2) * 256 + Byte(data, at + 3);
        segments.push_back({marker, at + 4});
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

std::optional<Segment> Find(const std::vector<Segment>& segments, int marker)
{
    for (const Segment& s : segments)
        if (s.Marker == marker)
            return s;
    return std::nullopt;
}

// The photograph with its frame header's height and width replaced.
QByteArray WithDimensions(int width, int height)
{
    QByteArray data = Photograph();
    const auto sof = Find(HeaderSegments(data), 0xC0);
    if (!sof)
        return {};
    const qsizetype at = sof->Payload + 1;  // past the precision
    data[at] = char(height >> 8);
    data[at + 1] = char(height & 0xFF);
    data[at + 2] = char(width >> 8);
    data[at + 3] = char(width & 0xFF);
    return data;
}

}  // namespace

TEST(ShellPictures, StoredPhotographIsABaselineJfif101Of900By600With420Sampling)
{
    const QByteArray data = Photograph();
    ASSERT_FALSE(data.isEmpty());
    EXPECT_NEAR(double(data.size()), 56656.0, 3000.0);
    ASSERT_EQ(Byte(data, 0), 0xFF);
    ASSERT_EQ(Byte(data, 1), 0xD8);

    const std::vector<Segment> segments = HeaderSegments(data);
    const auto app0 = Find(segments, 0xE0);
    ASSERT_TRUE(app0);
    EXPECT_EQ(data.mid(app0->Payload, 5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(Byte(data, app0->Payload + 5), 1);
    EXPECT_EQ(Byte(data, app0->Payload + 6), 1);

    // SOF0: baseline; no progressive or extended frame.
    const auto sof = Find(segments, 0xC0);
    ASSERT_TRUE(sof);
    EXPECT_FALSE(Find(segments, 0xC1) || Find(segments, 0xC2));
    const qsizetype p = sof->Payload;
    EXPECT_EQ(Byte(data, p), 8);
    EXPECT_EQ(Byte(data, p + 1) * 256 + Byte(data, p + 2), 600);
    EXPECT_EQ(Byte(data, p + 3) * 256 + Byte(data, p + 4), 900);
    ASSERT_EQ(Byte(data, p + 5), 3);
    EXPECT_EQ(Byte(data, p + 7), 0x22) << "luminance sampled 2 x 2";
    EXPECT_EQ(Byte(data, p + 10), 0x11);
    EXPECT_EQ(Byte(data, p + 13), 0x11);
}

TEST(ShellPictures, PhotographDecodesToATrueColourSeaScene)
{
    const QImage image = Decode(Photograph());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(900, 600));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_GE(image.depth(), 24);
    if (image.format() == QImage::Format_RGB32) {
        // Decoded straight into Qt's 32-bit layout: its unused byte must read
        // opaque, as Qt's own conversions leave it.
        int translucent = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                translucent += qAlpha(line[x]) != 255;
        }
        EXPECT_EQ(translucent, 0);
    }
    // Blue sky above, a dark sea below, white sails in the middle.
    const QColor sky = image.pixelColor(450, 40);
    EXPECT_GT(sky.blue(), sky.red());
    int seaLightness = 0, samples = 0;
    for (int y = 540; y < 600; y += 3)
        for (int x = 0; x < 900; x += 9, ++samples)
            seaLightness += image.pixelColor(x, y).lightness();
    EXPECT_LT(seaLightness / samples, 60);
    int white = 0;
    for (int y = 150; y < 380; y += 4)
        for (int x = 300; x < 600; x += 4)
            white += image.pixelColor(x, y).lightness() > 220;
    EXPECT_GT(white, 500);
}

// Damaged data of every kind gives a null image and leaves the program going.
TEST(ShellPictures, DamagedJpegDataGivesANullImage)
{
    const QByteArray good = Photograph();
    QByteArray premature = good;
    premature.replace(good.size() / 2, 2, QByteArray("\xFF\xD9", 2));  // an early end marker
    QByteArray corrupt = good;
    for (qsizetype i = good.size() / 3; i < good.size() / 3 + 400; ++i)
        corrupt[i] = char(0xFF);
    QByteArray badHeader = good;
    badHeader[3] = char(0x01);  // APP0 becomes an unknown marker type

    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"one byte", good.left(1)},
        {"start marker only", good.left(2)},
        {"cut inside the headers", good.left(300)},
        {"cut in the middle", good.left(good.size() / 2)},
        {"end marker missing", good.left(good.size() - 2)},
        {"end marker early", premature},
        {"entropy data overwritten", corrupt},
        {"damaged marker", badHeader},
        {"not a JPEG", QByteArray("\x89PNG\r\n\x1a\n plainly something else", 32)},
        {"zero height", WithDimensions(900, 0)},
        {"too wide", WithDimensions(16385, 600)},
        {"too many pixels", WithDimensions(16000, 16000)},
        {"largest header values", WithDimensions(65535, 65535)},
    };
    for (const auto& [name, data] : cases)
        EXPECT_TRUE(Decode(data).isNull()) << name;
    EXPECT_TRUE(DecodeJpeg(nullptr, 100).isNull());
}

// A cheap sweep in the spirit of a fuzzer: every cut and a spread of single
// byte changes must decode or fail cleanly, never crash or hang.
TEST(ShellPictures, TruncationsAndByteFlipsNeverCrash)
{
    const QByteArray good = Photograph();
    for (qsizetype cut = 0; cut < good.size(); cut += 389) {
        const QImage image = Decode(good.left(cut));
        EXPECT_TRUE(image.isNull()) << "cut at " << cut;
    }
    for (qsizetype at = 2; at < good.size(); at += 211) {
        QByteArray changed = good;
        changed[at] = char(Byte(good, at) ^ 0x5A);
        const QImage image = Decode(changed);
        EXPECT_TRUE(image.isNull() || image.size() == QSize(900, 600)) << "byte " << at;
    }
}

TEST(ShellPictures, JpegPictureDecodesOnceOnFirstDemandAndKeepsTheResult)
{
    TJPEGImage good(Photograph());
    EXPECT_FALSE(good.Decoded());
    EXPECT_EQ(good.DecodeCount(), 0);
    const QImage& first = good.Image();
    const QImage& second = good.Image();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.size(), QSize(900, 600));
    EXPECT_EQ(good.DecodeCount(), 1);

    TJPEGImage damaged(Photograph().left(5000));
    EXPECT_TRUE(damaged.Image().isNull());
    EXPECT_TRUE(damaged.Image().isNull());
    EXPECT_EQ(damaged.DecodeCount(), 1) << "a failed picture is not tried again";
}

TEST(ShellPictures, SplashWithADamagedPhotographPaintsWithoutIt)
{
    CreateGameForms();
    auto damaged = std::make_shared<TJPEGImage>(Photograph().left(Photograph().size() / 3));
    Form4->Image1->SetPicture(damaged);
    const QImage shown = Form4->grab().toImage();
    EXPECT_EQ(damaged->DecodeCount(), 1);
    // The white shape shows where the photograph would be; the title and the
    // button still stand on it.
    EXPECT_EQ(shown.pixelColor(400, 300), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(0, 200), QColor(Qt::black)) << "the left edge's line";
    EXPECT_TRUE(Form4->SpeedButton1->isVisible() || !Form4->isVisible());
}

TEST(ShellPictures, IconsAre32By32In16Colours)
{
    for (const char* name : {":/arrow.png", ":/mainicon.png"}) {
        const QImage icon(name);
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_EQ(icon.size(), QSize(32, 32)) << name;
        EXPECT_EQ(icon.format(), QImage::Format_Indexed8) << name;
        EXPECT_LE(icon.colorCount(), 16) << name;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << name << ": transparent corner";
    }
    EXPECT_EQ(QImage(":/mainicon-128.png").size(), QSize(128, 128));
}

TEST(ShellPictures, ArrowIsGreyPointsRightAndIsOutlinedInBlack)
{
    const QImage arrow = QImage(":/arrow.png").convertToFormat(QImage::Format_ARGB32);
    // Along the middle row: opaque from the tail to the tip, which lies far right.
    int tip = -1;
    for (int x = 0; x < 32; ++x)
        if (qAlpha(arrow.pixel(x, 16)) == 255)
            tip = x;
    EXPECT_GE(tip, 27);
    // The head is taller than the shaft.
    auto height = [&](int x) {
        int h = 0;
        for (int y = 0; y < 32; ++y)
            h += qAlpha(arrow.pixel(x, y)) == 255;
        return h;
    };
    EXPECT_GT(height(19), height(8) + 6);
    const QColor inside = arrow.pixelColor(10, 14);
    EXPECT_EQ(inside.red(), inside.green());
    EXPECT_EQ(inside.green(), inside.blue());
    EXPECT_GT(inside.red(), 64);
    EXPECT_EQ(arrow.pixelColor(10, 11), QColor(Qt::black)) << "outline";
}
