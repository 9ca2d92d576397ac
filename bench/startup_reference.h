#pragma once
// The yardstick for the game's start-up: the least a Qt 6 program must do to
// show the splash photograph. A frameless window of the splash's size holds
// the same embedded JPEG compressed, decodes it with libjpeg (the game's own
// DecodeJpeg) at its first paint and draws it stretched, as the splash does.
// With `withTexts` it also draws the splash's two texts, in their fonts, so
// that the cost of starting the font system can be told apart from the rest.
// It stamps the same steps as startup_probe and leaves.
#include "startup_report.h"
#include "toolkit/Jpeg.h"
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

class TReferenceSplash : public QWidget {
public:
    explicit TReferenceSplash(bool withTexts) : withTexts_(withTexts)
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
        if (!withTexts_)
            return;
        painter.setFont(Font(QStringLiteral("Tahoma"), 60));
        painter.setPen(Qt::red);
        painter.drawText(QRect(24, 16, 700, 100), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Залпонос"));
        painter.setFont(Font(QStringLiteral("Arial"), 17));
        painter.setPen(Qt::yellow);
        painter.drawText(QRect(632, 408, 89, 30), Qt::AlignCenter, QStringLiteral("OK"));
    }

private:
    static QFont Font(const QString& family, int pixels)
    {
        QFont font(family);
        font.setPixelSize(pixels);
        font.setBold(true);
        return font;
    }

    bool withTexts_;
    QByteArray compressed_;
    QImage image_;
    bool decoded_ = false;
};

inline int RunReferenceSplash(int argc, char** argv, bool withTexts)
{
    static TStartupStamps stamps;
    stamps.Stamp("main");
    stamps.Stamp("display");  // it checks none: the step is empty
    QApplication app(argc, argv);
    stamps.Stamp("qapplication");

    TReferenceSplash splash(withTexts);
    stamps.Stamp("form4");

    TFirstPaintWatch watch(stamps, [] {
        QTimer::singleShot(0, [] {
            stamps.Stamp("flushed");
            stamps.TakeMemory();
            QCoreApplication::exit(0);
        });
    });
    splash.installEventFilter(&watch);

    stamps.Stamp("run");
    splash.move(QGuiApplication::primaryScreen()->availableGeometry().center()
                - splash.rect().center());
    splash.show();
    const int code = QApplication::exec();
    stamps.Print();
    return code;
}
