#pragma once
// The application object: creates the forms (the first becomes the main
// form), runs the message loop, and decides when a form is "activated".
//
// Activation: a form's OnActivate runs when the keyboard focus passes into it
// from another of the program's forms. Message boxes are not forms, so
// closing one hands the focus back without an activation; leaving for another
// application and coming back is no activation either, since the last form to
// hold the focus is the same one.
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class TForm;
class QWindow;

class TApplication : public QObject {
    Q_OBJECT
public:
    // A QApplication must exist already.
    TApplication();
    ~TApplication() override;

    // Creates a form, stores it in its variable and runs its creation handler.
    template <typename T>
    void CreateForm(T*& reference)
    {
        reference = new T();
        registerForm(reference);
        reference->DoCreate();
    }

    // Shows the main form centred and dispatches events until Terminate().
    int Run();
    // Ends the message loop once the current event is done.
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // The executable's file name without directory, cut at its first ".",
    // every character after the first in lower case.
    QString Title() const { return title_; }
    static QString TitleFromPath(const QString& path);

    QIcon Icon;

    // The form that most recently held the keyboard focus.
    TForm* LastFocusedForm() const { return lastFocused_; }
    // Called when the focus window of the program changes; public so tests
    // can replay focus changes a real desktop would produce.
    void FocusWindowChanged(QWindow* window);
    // The form to hand the focus to when `leaving` hides.
    TForm* FormBefore(TForm* leaving) const;
    // Forgets a form (it is being destroyed).
    void UnregisterForm(TForm* form);
    // A hidden form no longer holds the focus: when it is shown again, its
    // first focus is an activation.
    void FormHidden(TForm* form);

private:
    void registerForm(TForm* form);

    std::vector<TForm*> forms_;
    std::vector<QPointer<TForm>> focusOrder_;  // most recent last
    TForm* mainForm_ = nullptr;
    TForm* lastFocused_ = nullptr;
    QString title_;
    bool terminated_ = false;
};

extern TApplication* Application;
