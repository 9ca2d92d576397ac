/*
 * The constructor fills a centred read-only text and wires one button to close the window.
 */
#pragma once
// The Rules window.
#include "toolkit/Buttons.h"
#include "toolkit/Form.h"
#include "toolkit/Memo.h"

class TForm3 : public TForm {
    Q_OBJECT
public:
    TForm3();

    TMemo* Memo1;
    TSpeedButton* SpeedButton1;

    void Button1Click(QObject* Sender);
};

extern TForm3* Form3;
