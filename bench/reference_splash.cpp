// The yardstick for the game's start-up: the least a Qt 6 program must do to
// show the splash photograph. A frameless window of the splash's size holds
// the same embedded JPEG compressed, decodes it with libjpeg (the game's own
// DecodeJpeg) at its first paint and draws it stretched, as the splash does;
// nothing else. It stamps the same steps as startup_probe and leaves.
#include "startup_report.h"
#include "toolkit/Jpeg.h"
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

TStartupStamps Stamps;

class TReferenceSplash : public QWidget {
public:
    TReferenceSplash()
    {
        QFile file(QStringLiteral(":/splash.jpg"));
        if (file.open(QIODevice::ReadOnly))
            compressed_ = file.readAll();
        setWindowFlag(Qt::FramelessWindowHint);
        resize(735, 448);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!decoded_) {
            decoded_ = true;
            image_ = DecodeJpeg(reinterpret_cast<const unsigned char*>(compressed_.constData()),
                                size_t(compressed_.size()));
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Where the splash's picture control lies: one pixel in, 736 x 448.
        painter.drawImage(QRect(1, 1, 736, 448), image_);
    }

private:
    QByteArray compressed_;
    QImage image_;
    bool decoded_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    Stamps.Stamp("main");
    QApplication app(argc, argv);
    Stamps.Stamp("qapplication");

    TReferenceSplash splash;
    Stamps.Stamp("form4");

    TFirstPaintWatch watch(Stamps, [] {
        QTimer::singleShot(0, [] {
            Stamps.Stamp("flushed");
            QCoreApplication::exit(0);
        });
    });
    splash.installEventFilter(&watch);

    Stamps.Stamp("run");
    splash.move(QGuiApplication::primaryScreen()->availableGeometry().center()
                - splash.rect().center());
    splash.show();
    const int code = QApplication::exec();
    Stamps.Print();
    return code;
}
