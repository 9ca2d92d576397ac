// The splash photograph: one decode by libjpeg, what a later request for the
// decoded picture costs (it must be kept, not decoded again), and one repaint's
// scaling of the kept picture into the picture control.
#include "toolkit/Jpeg.h"
#include "toolkit/Picture.h"
#include <QFile>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QByteArray StoredPhotograph()
{
    QFile file(QStringLiteral(":/splash.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void BM_DecodeSplash(benchmark::State& state)
{
    const QByteArray data = StoredPhotograph();
    if (data.isEmpty()) {
        state.SkipWithError("splash.jpg is not among the resources");
        return;
    }
    for (auto _ : state) {
        QImage image = DecodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()),
                                  size_t(data.size()));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bytes"] = double(data.size());
}
BENCHMARK(BM_DecodeSplash)->Unit(benchmark::kMillisecond);

// The splash's picture after its first paint: each later Image() returns the
// kept picture. The counter must stay at 1 however many repaints follow.
void BM_KeptSplashPicture(benchmark::State& state)
{
    TJPEGImage picture(StoredPhotograph());
    picture.Image();
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.Image().constBits());
    if (picture.DecodeCount() != 1)
        state.SkipWithError("the photograph was decoded more than once");
    state.counters["decodes"] = picture.DecodeCount();
}
BENCHMARK(BM_KeptSplashPicture);

// What a repaint of the splash's picture control does with the kept picture:
// scale 900 x 600 into 736 x 448, smoothly, without keeping the aspect.
void BM_RepaintScaling(benchmark::State& state)
{
    TJPEGImage picture(StoredPhotograph());
    const QImage& decoded = picture.Image();
    QImage control(736, 448, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&control);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(control.rect(), decoded);
        painter.end();
        benchmark::DoNotOptimize(control.constBits());
    }
}
BENCHMARK(BM_RepaintScaling)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
