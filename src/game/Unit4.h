/*
 * The constructor lays a caption and button over a picture; pressing the button hides this window
 * and shows Form1.
 */
#pragma once
// The splash window, the program's main form.
#include "toolkit/Buttons.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Picture.h"

class TForm4 : public TForm {
    Q_OBJECT
public:
    TForm4();

    TShape* Shape1;
    TImage* Image1;
    TLabel* Label1;
    TSpeedButton* SpeedButton1;

    void SpeedButton1Click(QObject* Sender);
};

extern TForm4* Form4;
