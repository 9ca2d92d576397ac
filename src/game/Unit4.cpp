#include "Unit4.h"
#include "toolkit/Fonts.h"
#include "toolkit/Scale.h"
#include "Unit1.h"
#include <QFile>

TForm4* Form4 = nullptr;

namespace {

// The photograph as stored: still compressed, decoded at the first paint.
std::shared_ptr<TJPEGImage> StoredPhotograph()
{
    QFile file(QStringLiteral(":/splash.jpg"));
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    return std::make_shared<TJPEGImage>(std::move(data));
}

}  // namespace

TForm4::TForm4()
{
    SetBorderStyle(bsNone, false);
    SetCaption(QStringLiteral(" "));
    // No title bar says it; the picture shows the game's name.
    SetAccessibleName(tr("Залпонос"));
    SetClientSize(735, 448);
    SetPosition(poScreenCenter);
    QWidget* client = ClientArea();

    // Shape and picture reach past the client area on the right and bottom,
    // so only the outline's top and left edges show.
    Shape1 = new TShape(client);
    SetDesignBounds(Shape1, 0, 0, 737, 449);
    Shape1->SetBrushColor(Qt::white);

    Image1 = new TImage(client);
    SetDesignBounds(Image1, 1, 1, 736, 448);
    Image1->SetStretch(true);
    Image1->SetPicture(StoredPhotograph());

    Label1 = new TLabel(client);
    Label1->setFont(DesignFont(QStringLiteral("Tahoma"), 60, true));
    SetFontColor(Label1, Qt::red);
    Label1->move(Scaled(24), Scaled(16));
    Label1->SetCaption(tr("Залпонос"));

    SpeedButton1 = new TSpeedButton(client);
    SetDesignBounds(SpeedButton1, 632, 408, 89, 30);
    SpeedButton1->setFont(DesignFont(QStringLiteral("Arial"), 17, true));
    SetFontColor(SpeedButton1, Qt::yellow);
    SpeedButton1->SetCaption(QStringLiteral("OK"));
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    // Nothing here takes the focus; the keys press OK.
    SetDefaultButton(SpeedButton1);
    SetCancelButton(SpeedButton1);
}

void TForm4::SpeedButton1Click(QObject*)
{
    // The splash is the main form: hidden, never closed, since closing it
    // would end the program.
    Hide();
    Form1->Show();
}
