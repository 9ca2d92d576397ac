#pragma once
// Message boxes. Every box of the program goes through ShowMessageBox, so a
// test can install an answerer and never enter a nested event loop.
#include <QFlags>
#include <QString>
#include <functional>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes = 0x01, mbNo = 0x02, mbOK = 0x04, mbCancel = 0x08 };
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// The button a box was closed with. Closing a box without a button gives
// mrCancel (or mrNo/mrOk when that is the box's only way out).
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct TMessageRequest {
    TMsgDlgType Type = mtCustom;  // mtCustom: the plain box, no icon
    QString Caption;              // "Warning", "Confirm", or the application title
    QString Text;                 // as the program passed it (a lone CR included)
    TMsgDlgButtons Buttons;
};

using TMessageAnswerer = std::function<int(const TMessageRequest&)>;

// Installs an answerer; an empty function brings back the real, modal boxes.
void SetMessageAnswerer(TMessageAnswerer answerer);

// The one function that shows a box: application-modal, returns a TModalResult.
int ShowMessageBox(const TMessageRequest& request);

// A box of a kind with a set of buttons, captioned by its kind.
int MessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// The plain box: no icon, one OK, the application title as its caption.
void ShowMessage(const QString& Msg);
