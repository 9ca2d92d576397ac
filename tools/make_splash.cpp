// Paints the splash photograph (a white four-masted ship under full sail on a
// dark sea beneath a stormy sky) and stores it as a baseline JFIF JPEG,
// 900 x 600, 4:2:0.
//
//   make_splash <output.jpg> [quality]
//
// The quality is chosen so that the file lands near 56 KB; the picture is
// drawn from a fixed seed, so a run always gives the same bytes.
#include "toolkit/Random.h"
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

constexpr int Width = 900;
constexpr int Height = 600;
constexpr int DefaultQuality = 77;
constexpr int Horizon = 372;

double Uniform(double low, double high)
{
    return low + (high - low) * Random(10000) / 10000.0;
}

void PaintSky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, Horizon);
    sky.setColorAt(0.0, QColor(14, 26, 58));
    sky.setColorAt(0.55, QColor(44, 70, 118));
    sky.setColorAt(1.0, QColor(104, 132, 170));
    p.fillRect(0, 0, Width, Horizon, sky);

    // A bright break in the clouds behind the ship.
    QRadialGradient glow(QPointF(520, 250), 260);
    glow.setColorAt(0.0, QColor(190, 208, 228, 150));
    glow.setColorAt(1.0, QColor(190, 208, 228, 0));
    p.fillRect(0, 0, Width, Horizon, glow);

    // Storm clouds: soft dark masses, heavier towards the top, with paler
    // rims where the light catches them.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        const double x = Uniform(-80, Width + 80);
        const double y = Uniform(-40, Horizon - 40) * Uniform(0.3, 1.0);
        const double r = Uniform(30, 110) * (1.2 - y / Horizon * 0.6);
        const bool rim = Random(5) == 0;
        const QColor core = rim ? QColor(150, 168, 196) : QColor(18 + Random(20), 28 + Random(22), 52 + Random(30));
        QRadialGradient cloud(QPointF(x, y), r);
        QColor c = core;
        c.setAlpha(rim ? 60 : 120);
        cloud.setColorAt(0.0, c);
        c.setAlpha(0);
        cloud.setColorAt(1.0, c);
        p.setBrush(cloud);
        p.drawEllipse(QPointF(x, y), r * Uniform(1.3, 2.2), r);
    }
}

void PaintSea(QPainter& p)
{
    QLinearGradient sea(0, Horizon, 0, Height);
    sea.setColorAt(0.0, QColor(34, 52, 70));
    sea.setColorAt(0.25, QColor(16, 30, 44));
    sea.setColorAt(1.0, QColor(6, 12, 20));
    p.fillRect(0, Horizon, Width, Height - Horizon, sea);

    // Waves: short curved strokes, longer and thicker nearer the viewer.
    for (int i = 0; i < 1400; ++i) {
        const double depth = Uniform(0, 1);  // 0 at the horizon, 1 at the bottom
        const double y = Horizon + 2 + depth * depth * (Height - Horizon);
        const double x = Uniform(-20, Width + 20);
        const double length = 8 + depth * Uniform(20, 70);
        const int shade = 40 + Random(50);
        QColor crest(shade, shade + 22, shade + 38, 90 + Random(100));
        p.setPen(QPen(crest, 0.6 + depth * 2.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath wave(QPointF(x, y));
        wave.quadTo(QPointF(x + length / 2, y - 1.5 - depth * 4), QPointF(x + length, y));
        p.drawPath(wave);
        if (Random(9) == 0) {  // foam
            p.setPen(QPen(QColor(200, 214, 226, 120), 0.8 + depth * 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x + length * 0.3, y - 1), QPointF(x + length * 0.6, y - 1.5));
        }
    }
}

// One square sail between its yard and the yard below, bellied by the wind.
void PaintSquareSail(QPainter& p, double mast, double top, double bottom, double halfTop, double halfBottom)
{
    QPainterPath sail;
    sail.moveTo(mast - halfTop, top);
    sail.lineTo(mast + halfTop, top);
    sail.cubicTo(mast + halfTop + 10, top + (bottom - top) * 0.4, mast + halfBottom + 10,
                 top + (bottom - top) * 0.8, mast + halfBottom, bottom);
    sail.quadTo(mast, bottom - (bottom - top) * 0.18, mast - halfBottom, bottom);
    sail.cubicTo(mast - halfBottom + 6, top + (bottom - top) * 0.7, mast - halfTop + 6,
                 top + (bottom - top) * 0.3, mast - halfTop, top);
    QLinearGradient cloth(mast - halfBottom, 0, mast + halfBottom, 0);
    cloth.setColorAt(0.0, QColor(196, 202, 212));
    cloth.setColorAt(0.45, QColor(250, 250, 246));
    cloth.setColorAt(1.0, QColor(214, 218, 224));
    p.setPen(QPen(QColor(120, 126, 136), 1));
    p.setBrush(cloth);
    p.drawPath(sail);
    // The yard above the sail.
    p.setPen(QPen(QColor(40, 34, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(mast - halfTop - 4, top), QPointF(mast + halfTop + 4, top));
}

void PaintShip(QPainter& p)
{
    const double waterline = 432;
    const double deck = 410;
    const std::vector<double> masts = {310, 400, 490, 578};
    const std::vector<double> heights = {268, 290, 290, 280};

    // Rigging first, so that the sails stand in front of it.
    p.setPen(QPen(QColor(50, 48, 46, 200), 1));
    for (size_t i = 0; i < masts.size(); ++i) {
        const double topY = deck - heights[i];
        p.drawLine(QPointF(masts[i], topY), QPointF(masts[i] - 60, deck));
        p.drawLine(QPointF(masts[i], topY), QPointF(masts[i] + 60, deck));
    }
    p.drawLine(QPointF(masts.back(), deck - heights.back()), QPointF(760, 392));

    // Jibs from the foremast to the bowsprit.
    for (int j = 0; j < 3; ++j) {
        QPainterPath jib;
        const double head = deck - heights.back() + 40 + j * 45;
        jib.moveTo(masts.back() + 4, head);
        jib.quadTo(masts.back() + 60 + j * 30, head + 70, 690 + j * 24, 396 - j * 2);
        jib.lineTo(masts.back() + 8, deck - 28 - j * 6);
        jib.closeSubpath();
        QLinearGradient cloth(masts.back(), 0, 760, 0);
        cloth.setColorAt(0.0, QColor(236, 238, 236));
        cloth.setColorAt(1.0, QColor(198, 204, 212));
        p.setPen(QPen(QColor(120, 126, 136), 1));
        p.setBrush(cloth);
        p.drawPath(jib);
    }

    // Spanker behind the mizzen.
    QPainterPath spanker;
    spanker.moveTo(masts.front() - 3, deck - 150);
    spanker.lineTo(masts.front() - 82, deck - 118);
    spanker.quadTo(masts.front() - 96, deck - 60, masts.front() - 104, deck - 16);
    spanker.lineTo(masts.front() - 3, deck - 20);
    spanker.closeSubpath();
    p.setBrush(QColor(226, 230, 232));
    p.drawPath(spanker);

    // Masts and their square sails: course, two topsails, topgallant, royal.
    for (size_t i = 0; i < masts.size(); ++i) {
        const double m = masts[i];
        const double topY = deck - heights[i];
        p.setPen(QPen(QColor(44, 36, 30), 3.2));
        p.drawLine(QPointF(m, deck), QPointF(m, topY));
        const double rows[] = {0.16, 0.34, 0.52, 0.68, 0.82, 0.94};
        const double halves[] = {19, 27, 34, 40, 46, 50};
        for (int s = 0; s < 5; ++s) {
            const double top = topY + heights[i] * rows[s] * 0.95;
            const double bottom = topY + heights[i] * rows[s + 1] * 0.95 - 3;
            PaintSquareSail(p, m, top, bottom, halves[s], halves[s + 1]);
        }
        // A pennant at the masthead, streaming with the wind.
        QPainterPath pennant;
        pennant.moveTo(m, topY);
        pennant.quadTo(m - 14, topY + 2, m - 30, topY + 6);
        pennant.lineTo(m, topY + 5);
        pennant.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 30, 30));
        p.drawPath(pennant);
    }

    // The hull: white topsides above a dark boot-top, sheer rising to the bow.
    QPainterPath hull;
    hull.moveTo(222, deck - 6);
    hull.quadTo(450, deck + 8, 700, deck - 16);
    hull.quadTo(690, waterline - 8, 662, waterline);
    hull.lineTo(252, waterline);
    hull.quadTo(228, waterline - 8, 222, deck - 6);
    QLinearGradient paint(0, deck - 10, 0, waterline);
    paint.setColorAt(0.0, QColor(250, 250, 248));
    paint.setColorAt(0.75, QColor(204, 210, 216));
    paint.setColorAt(0.76, QColor(30, 30, 34));
    paint.setColorAt(1.0, QColor(20, 20, 24));
    p.setPen(QPen(QColor(70, 74, 80), 1.2));
    p.setBrush(paint);
    p.drawPath(hull);
    // Bowsprit.
    p.setPen(QPen(QColor(44, 36, 30), 3));
    p.drawLine(QPointF(690, deck - 12), QPointF(764, deck - 20));
    // Gun ports: a row of dark squares along the white band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 52));
    for (double x = 262; x < 660; x += 22)
        p.drawRect(QRectF(x, deck + 2 - (x - 450) * (x - 450) / 90000.0 * 3, 7, 5));

    // Its pale reflection and the bow wave.
    for (int i = 0; i < 120; ++i) {
        const double x = Uniform(250, 680);
        const double y = Uniform(waterline + 2, waterline + 70);
        p.setPen(QPen(QColor(180, 190, 200, 40 + Random(40)), Uniform(1, 2.5), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + Uniform(6, 26), y));
    }
    p.setPen(QPen(QColor(225, 232, 238, 200), 2.4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath bowWave;
    bowWave.moveTo(600, waterline + 2);
    bowWave.quadTo(660, waterline + 6, 700, waterline - 2);
    p.drawPath(bowWave);
}

void PaintVignette(QPainter& p)
{
    QRadialGradient shade(QPointF(Width / 2.0, Height / 2.0), Width * 0.7);
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.fillRect(0, 0, Width, Height, shade);
}

QImage PaintScene()
{
    RandSeed = 19081905u;
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintSky(p);
    PaintSea(p);
    PaintShip(p);
    PaintVignette(p);
    return image;
}

// libjpeg's compression sequence; the defaults give JFIF 1.01 with the
// luminance sampled 2 x 2 against the colour components.
bool WriteJpeg(const QImage& scene, const char* path, int quality)
{
    const QImage rgb = scene.convertToFormat(QImage::Format_RGB888);
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const long size = std::ftell(out);
    std::fclose(out);
    std::printf("%s: %d x %d, quality %d, %ld bytes\n", path, Width, Height, quality, size);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_splash <output.jpg> [quality]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int quality = argc > 2 ? std::atoi(argv[2]) : DefaultQuality;
    return WriteJpeg(PaintScene(), argv[1], quality) ? 0 : 1;
}
