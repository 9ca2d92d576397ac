// Draws the program's two small pictures in the 16-colour palette and writes
// them as 4-bit PNGs, the main icon also as a Windows .ico, plus larger
// full-colour renderings of the main icon for desktops:
//
//   make_icons <resources directory>
//     arrow.png         32 x 32, 16 colours: the About window's arrow
//     mainicon.png      32 x 32, 16 colours: the main icon
//     mainicon.ico      the same image for the Windows resource script
//     mainicon-128.png  128 x 128, true colour with alpha
//     mainicon-256.png  256 x 256, the same, for software centres
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cstdio>
#include <functional>
#include <png.h>

namespace {

// The classic 16-colour palette. Fuchsia is never drawn: it stands for the
// transparent background (tRNS in the PNG, the AND mask in the icon).
const std::array<QRgb, 16> Palette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
constexpr int Transparent = 13;
enum : int { Black = 0, Maroon = 1, Navy = 4, Teal = 6, Grey = 7, Silver = 8, Red = 9,
             Yellow = 11, Blue = 12, Aqua = 14, White = 15 };

QColor C(int index) { return QColor(Palette[size_t(index)]); }

using Drawing = std::function<void(QPainter&)>;

// The arrow: grey, pointing right, outlined in black, lit from above.
void DrawArrow(QPainter& p)
{
    const QPolygonF arrow({{2, 11}, {17, 11}, {17, 3}, {29, 16}, {17, 29}, {17, 21}, {2, 21}});
    p.setPen(Qt::NoPen);
    p.setBrush(C(Silver));
    p.drawPolygon(arrow);
    p.setBrush(C(Grey));
    p.drawPolygon(QPolygonF({{2, 16}, {29, 16}, {17, 29}, {17, 21}, {2, 21}}));
    p.setPen(QPen(C(Black), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(arrow);
}

// The main icon: a white three-masted ship on a dark sea under a blue sky.
void DrawMainIcon(QPainter& p)
{
    p.setPen(QPen(C(Black), 1));
    p.setBrush(C(Blue));
    p.drawRect(QRectF(1, 1, 29, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(C(Navy));
    p.drawRect(QRectF(2, 21, 28, 9));
    // Wave crests.
    p.setPen(QPen(C(Aqua), 1));
    for (const auto& [x, y] : std::array<std::pair<int, int>, 5>{{{4, 25}, {12, 28}, {20, 26}, {25, 29}, {6, 29}}})
        p.drawLine(QPointF(x, y), QPointF(x + 3, y));
    // Masts and sails.
    p.setPen(QPen(C(Black), 1));
    for (int mast : {10, 16, 22})
        p.drawLine(QPointF(mast, 5), QPointF(mast, 20));
    p.setPen(QPen(C(Silver), 1));
    p.setBrush(C(White));
    for (int mast : {10, 16, 22}) {
        const int lift = mast == 16 ? 1 : 0;
        p.drawRect(QRectF(mast - 3, 7 - lift, 6, 4));
        p.drawRect(QRectF(mast - 4, 12 - lift, 8, 5));
    }
    // A jib to the bow and a pennant at the main masthead.
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({{23, 7}, {28, 18}, {23, 18}}));
    p.setBrush(C(Red));
    p.drawPolygon(QPolygonF({{16, 3}, {21, 4}, {16, 5}}));
    // The hull.
    p.setPen(QPen(C(Black), 1));
    p.setBrush(C(Maroon));
    p.drawPolygon(QPolygonF({{4, 19}, {29, 19}, {25, 23}, {7, 23}}));
    p.setPen(QPen(C(Yellow), 1));
    p.drawLine(QPointF(7, 20), QPointF(26, 20));
}

// Drawn without antialiasing, every pixel is one of the palette's colours or
// left transparent.
QImage Render16(const Drawing& draw)
{
    QImage canvas(32, 32, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    painter.end();

    QImage indexed(32, 32, QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(Palette.begin(), Palette.end()));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            int best = Transparent;
            if (qAlpha(pixel) >= 128) {
                int bestDistance = 1 << 30;
                for (int i = 0; i < 16; ++i) {
                    if (i == Transparent)
                        continue;
                    const int dr = qRed(pixel) - qRed(Palette[size_t(i)]);
                    const int dg = qGreen(pixel) - qGreen(Palette[size_t(i)]);
                    const int db = qBlue(pixel) - qBlue(Palette[size_t(i)]);
                    const int distance = dr * dr + dg * dg + db * db;
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
            }
            indexed.setPixel(x, y, uint(best));
        }
    }
    return indexed;
}

bool WritePng16(const QImage& indexed, const QString& path)
{
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (out == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, 32, 32, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 16> colours{};
    std::array<png_byte, 16> alpha{};
    for (size_t i = 0; i < 16; ++i) {
        colours[i] = {png_byte(qRed(Palette[i])), png_byte(qGreen(Palette[i])), png_byte(qBlue(Palette[i]))};
        alpha[i] = i == Transparent ? 0 : 255;
    }
    png_set_PLTE(png, info, colours.data(), 16);
    png_set_tRNS(png, info, alpha.data(), 16, nullptr);
    png_write_info(png, info);
    for (int y = 0; y < 32; ++y) {
        std::array<png_byte, 16> row{};
        for (int x = 0; x < 32; ++x)
            row[size_t(x / 2)] |= png_byte(indexed.pixelIndex(x, y) << (x % 2 == 0 ? 4 : 0));
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return true;
}

void Put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void Put32(QByteArray& out, int value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, (value >> 16) & 0xFFFF);
}

// One 32 x 32, 4-bit image: icon directory, bitmap header, palette, the
// colour bits bottom-up, then the transparency (AND) mask.
bool WriteIco16(const QImage& indexed, const QString& path)
{
    constexpr int headerSize = 40, paletteSize = 16 * 4, xorSize = 32 * 16, andSize = 32 * 4;
    constexpr int imageSize = headerSize + paletteSize + xorSize + andSize;
    QByteArray ico;
    Put16(ico, 0);  // reserved
    Put16(ico, 1);  // icon
    Put16(ico, 1);  // one image
    ico.append(char(32)).append(char(32)).append(char(16)).append(char(0));
    Put16(ico, 1);   // planes
    Put16(ico, 4);   // bits per pixel
    Put32(ico, imageSize);
    Put32(ico, 6 + 16);  // offset past the directory
    Put32(ico, headerSize);
    Put32(ico, 32);
    Put32(ico, 64);  // colour bits and mask together
    Put16(ico, 1);
    Put16(ico, 4);
    Put32(ico, 0);   // uncompressed
    Put32(ico, xorSize + andSize);
    Put32(ico, 0);
    Put32(ico, 0);
    Put32(ico, 16);  // colours used
    Put32(ico, 0);
    for (QRgb colour : Palette)
        ico.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour))).append(char(0));
    for (int y = 31; y >= 0; --y) {
        for (int x = 0; x < 32; x += 2) {
            auto bits = [&](int px) {
                const int index = indexed.pixelIndex(px, y);
                return index == Transparent ? 0 : index;
            };
            ico.append(char((bits(x) << 4) | bits(x + 1)));
        }
    }
    for (int y = 31; y >= 0; --y) {
        for (int byte = 0; byte < 4; ++byte) {
            int mask = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (indexed.pixelIndex(byte * 8 + bit, y) == Transparent)
                    mask |= 0x80 >> bit;
            ico.append(char(mask));
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size();
}

// The same drawing at a larger size, antialiased, for icon themes.
QImage RenderLarge(const Drawing& draw, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    draw(painter);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_icons <resources directory>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = QString::fromLocal8Bit(argv[1]) + u'/';
    const QImage arrow = Render16(DrawArrow);
    const QImage icon = Render16(DrawMainIcon);
    const bool written = WritePng16(arrow, dir + "arrow.png") && WritePng16(icon, dir + "mainicon.png")
        && WriteIco16(icon, dir + "mainicon.ico")
        && RenderLarge(DrawMainIcon, 128).save(dir + "mainicon-128.png")
        && RenderLarge(DrawMainIcon, 256).save(dir + "mainicon-256.png");
    std::printf("%s\n", written ? "icons written" : "could not write the icons");
    return written ? 0 : 1;
}
