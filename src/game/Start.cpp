// The program's start-up (see Start.h).
#include "Start.h"
#include "../toolkit/Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include <QApplication>
#include <QIcon>

void NameApplication()
{
    QApplication::setApplicationVersion(QStringLiteral(ZALPONOS_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("zalponos.org"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ZALPONOS_APP_ID));
}

void GiveMainIcon(TApplication& application)
{
    QIcon icon(QStringLiteral(":/mainicon.png"));
    // A larger rendering for task bars and docks that want more than 32 px.
    icon.addFile(QStringLiteral(":/mainicon-128.png"));
    application.Icon = icon;
}

void CreateSplashForm()
{
    Application->CreateForm(Form4);
}

void CreateForms(const std::function<void(TForm*)>& created)
{
    const auto after = [&created](TForm* form) {
        if (created)
            created(form);
    };
    CreateSplashForm();
    after(Form4);
    Application->CreateForm(Form3);
    after(Form3);
    Application->CreateForm(Form2);
    after(Form2);
    Application->CreateForm(Form1);
    after(Form1);
}
