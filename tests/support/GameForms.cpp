#include "GameForms.h"
#include "game/Unit1.h"
#include "game/Unit2.h"
#include "game/Unit3.h"
#include "game/Unit4.h"
#include "toolkit/Application.h"

void CreateGameForms()
{
    if (Form1)
        return;
    Application->CreateForm(Form4);
    Application->CreateForm(Form3);
    Application->CreateForm(Form2);
    Application->CreateForm(Form1);
}
