/*
 * A fixed-size dialog whose constructor builds a picture, text labels and one button; pressing
 * that button closes the window.
 */
#pragma once
// The About window.
#include "toolkit/Buttons.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Picture.h"

class TForm2 : public TForm {
    Q_OBJECT
public:
    TForm2();

    TImage* Image1;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TButton* Button1;

    void Button1Click(QObject* Sender);
};

extern TForm2* Form2;
