/*
 * Creates the program's windows on the first call and does nothing while Form1 exists.
 */
#include "GameForms.h"
#include "game/Start.h"
#include "game/Unit1.h"

void CreateGameForms()
{
    if (Form1)
        return;
    CreateForms();
}
