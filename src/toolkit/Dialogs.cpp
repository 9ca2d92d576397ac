#include "toolkit/Dialogs.h"
#include "toolkit/Application.h"
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <vector>

namespace {

// Returns a reference to a static made on first use, so SetMessageAnswerer can assign through it.
TMessageAnswerer& Answerer()
{
    static TMessageAnswerer answerer;
    return answerer;
}

QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    case mtCustom: break;
    }
    // Reached for mtCustom; without an application object the caption stays empty.
    return Application != nullptr ? Application->Title() : QString();
}

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    case mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// The program writes a lone carriage return as its line break; Qt breaks
// lines only at a line feed.
QString DisplayText(const QString& text)
{
    // The lookahead spares a carriage return that already has its line feed: "a\rb" becomes
    // "a\nb", while "a\r\nb" is left alone.
    static const QRegularExpression loneCarriageReturn(QStringLiteral("\r(?!\n)"));
    return QString(text).replace(loneCarriageReturn, QStringLiteral("\n"));
}

// Closing a box without a button counts as its way out: Cancel, else No,
// else OK.
TModalResult EscapeResult(TMsgDlgButtons buttons)
{
    // The order of the tests is the rule: Yes, No and Cancel together give mrCancel, Yes and No
    // give mrNo.
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    if (buttons & mbOK)
        return mrOk;
    return mrCancel;
}

struct BoxButton {
    TMsgDlgBtn Button;
    const char* Text;
    QMessageBox::ButtonRole Role;
    TModalResult Result;
};

// The toolkit's standard buttons in their standard order.
const BoxButton kButtons[] = {
    {mbYes, "&Yes", QMessageBox::YesRole, mrYes},
    {mbNo, "&No", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
};

// F1 and F6 in an open box (its buttons made): its text again and how to
// answer it, as the name of the focused button, which comes to a screen
// reader as the focus comes back to the button from the box around it (the
// box looks as it did). Orca 43 speaks no name change that Qt 6.4 sends
// (the event carries no text), but it presents a control the focus comes to
// with its name, in speech and braille.
class BoxTextAgain : public QObject {
public:
    static constexpr int FocusBackAfterMs = 300;

    BoxTextAgain(QMessageBox* box, const QString& text) : QObject(box), box_(box), text_(text)
    {
        // The keys go to the focused button.
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_F1 && key != Qt::Key_F6)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (button == nullptr || button->window() != box_)
            return true;
        button->setAccessibleName(text_ + howToAnswer());
        box_->setFocus();
        // Back once a screen reader has taken the box's focus: Orca passes
        // over a focus it finds already followed by the next one, and would
        // see the focus stay where it was.
        QPointer<QAbstractButton> back(button);
        QTimer::singleShot(FocusBackAfterMs, this, [back] {
            if (back)
                back->setFocus();
        });
        return true;
    }

private:
    // Key names and the buttons' captions, in the box's own words.
    QString howToAnswer() const
    {
        auto caption = [](const QAbstractButton* button) { return QString(button->text()).remove(QLatin1Char('&')); };
        QString how;
        if (const QAbstractButton* enter = box_->defaultButton())
            how += QStringLiteral(" Enter, ") + caption(enter) + QStringLiteral(".");
        if (const QAbstractButton* escape = box_->escapeButton(); escape != nullptr && escape != box_->defaultButton())
            how += QStringLiteral(" Escape, ") + caption(escape) + QStringLiteral(".");
        return how;
    }

    QMessageBox* box_;
    QString text_;
};

int RunModalBox(const TMessageRequest& request)
{
    QPointer<QWidget> owner = QApplication::activeWindow();
    QMessageBox box(owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(request.Caption);
    box.setIcon(IconOf(request.Type));
    box.setTextFormat(Qt::PlainText);
    const QString shown = DisplayText(request.Text);
    box.setText(shown);
    box.setAccessibleName(shown);
    box.setAccessibleDescription(shown);

    std::vector<std::pair<QAbstractButton*, TModalResult>> results;
    const TModalResult escape = EscapeResult(request.Buttons);
    for (const BoxButton& choice : kButtons) {
        if (!(request.Buttons & choice.Button))
            continue;
        QPushButton* button = box.addButton(QString::fromLatin1(choice.Text), choice.Role);
        results.emplace_back(button, choice.Result);
        if (choice.Result == escape)
            box.setEscapeButton(button);
    }
    if (!results.empty())
        box.setDefaultButton(static_cast<QPushButton*>(results.front().first));
    new BoxTextAgain(&box, shown);

    box.exec();
    // The focus goes back to the window that opened the box, as on every
    // desktop; the offscreen platform would leave it nowhere.
    if (owner && owner->isVisible())
        owner->activateWindow();
    for (const auto& [button, result] : results) {
        if (box.clickedButton() == button)
            return result;
    }
    return escape;
}

}  // namespace

void SetMessageAnswerer(TMessageAnswerer answerer)
{
    Answerer() = std::move(answerer);
}

int ShowMessageBox(const TMessageRequest& request)
{
    // Completed on a copy before the answerer is asked, so an answerer sees the same buttons and
    // caption as a real box would get.
    TMessageRequest complete = request;
    if (complete.Buttons == TMsgDlgButtons())
        complete.Buttons = mbOK;
    if (complete.Caption.isEmpty())
        complete.Caption = CaptionOf(complete.Type);
    // The answerer's number is returned as it is, without a check that it belongs to one of the
    // buttons.
    if (Answerer())
        return Answerer()(complete);
    return RunModalBox(complete);
}

int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons)
{
    TMessageRequest request;
    request.Type = DlgType;
    request.Text = Msg;
    request.Buttons = Buttons;
    // Caption is left empty here, which makes ShowMessageBox choose it from the type.
    return ShowMessageBox(request);
}

void ShowMessage(const QString& Msg)
{
    MessageDlg(Msg, mtCustom, mbOK);
}
