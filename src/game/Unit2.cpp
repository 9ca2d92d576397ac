#include "Unit2.h"
#include "toolkit/Scale.h"

TForm2* Form2 = nullptr;

namespace {

TLabel* CreditLine(QWidget* parent, int left, int top, const QString& text)
{
    auto* label = new TLabel(parent);
    label->move(Scaled(left), Scaled(top));
    label->SetCaption(text);
    return label;
}

}  // namespace

TForm2::TForm2()
{
    SetBorderStyle(bsDialog, false);
    SetCaption(tr("О программе"));
    // Its labels are all it says: a screen reader reads them when it opens.
    SetReadOnArrival(true);
    SetClientSize(340, 160);
    SetPosition(poScreenCenter);
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 14));
    QWidget* client = ClientArea();

    // The picture control takes the size of its icon.
    Image1 = new TImage(client);
    QImage arrow(QStringLiteral(":/arrow.png"));
    Image1->setGeometry(0, 0, arrow.width(), arrow.height());
    Image1->SetPicture(std::make_shared<TBitmapGraphic>(std::move(arrow)));

    Label1 = new TLabel(client);
    Label1->setFont(DesignFont(QStringLiteral("Arial"), 20, true));
    Label1->move(Scaled(40), Scaled(8));
    Label1->SetCaption(tr("Залпонос"));

    Label2 = CreditLine(client, 40, 48, tr("Курсовая работа, группа ПИ-21"));
    Label3 = CreditLine(client, 40, 65, tr("Автор: участник учебного проекта"));
    Label4 = CreditLine(client, 40, 80, tr("Кафедра прикладной информатики"));
    Label5 = CreditLine(client, 40, 96, tr("Технический университет"));

    Button1 = new TButton(client);
    SetDesignBounds(Button1, 117, 128, 116, 21);
    Button1->SetCaption(QStringLiteral("OK"));
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    // The one button is both default and cancel: Escape closes the window as
    // the button does.
    SetDefaultButton(Button1);
    SetCancelButton(Button1);
    // First in the tab order: the button holds the focus when the window opens.
    Button1->setFocus();
}

void TForm2::Button1Click(QObject*)
{
    Close();
}
