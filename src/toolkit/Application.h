#pragma once
// The application object: creates the forms (the first becomes the main
// form), runs the message loop, and decides when a form is "activated".
//
// Activation: a form's OnActivate runs when the keyboard focus passes into it
// from another of the program's forms. Message boxes are not forms, so
// closing one hands the focus back without an activation; leaving for another
// application and coming back is no activation either, since the last form to
// hold the focus is the same one.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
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
    // `beforeInput`, when given, runs once the main form's first frame is on
    // the screen, before any user input is taken: until it has returned,
    // input from the window system waits in its queue, and input reaching a
    // window any other way, assistive tools' actions included, is dropped.
    int Run(const std::function<void()>& beforeInput = {});
    // Ends the message loop once the current event is done.
    void Terminate();
    bool Terminated() const { return terminated_; }

    TForm* MainForm() const { return mainForm_; }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // The executable's file name without directory, cut at its first ".",
    // every character after the first in lower case.
    QString Title() const { return title_; }
    static QString TitleFromPath(const QString& path);

    // The name assistive tools know the program by, as its windows show it
    // (unset, the executable's name). Window titles are left as they are.
    void SetAccessibleName(const QString& name);
    QString AccessibleName() const;

    // The program's icon: image files of one picture in several sizes. Run
    // reads them and gives the icon to every window; with a `beforeInput`,
    // only once the main form's first frame is on the screen, which need not
    // wait for the pictures to be decoded.
    QStringList IconFiles;

    // The form that most recently held the keyboard focus.
    TForm* LastFocusedForm() const { return lastFocused_; }
    // Called when the focus window of the program changes; public so tests
    // can replay focus changes a real desktop would produce.
    void FocusWindowChanged(QWindow* window);
    // The form to hand the focus to when `leaving` hides.
    TForm* FormBefore(TForm* leaving) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes a form into the bookkeeping, and hears what becomes of it.
    void registerForm(TForm* form);
    // The form's signals.
    void formShown(TForm* form);
    void formHiding(TForm* form);
    void formHidden(TForm* form);
    void formClosed(TForm* form);
    void formDestroying(TForm* form);
    // Runs the loop, user input held back, until the main form has painted
    // its first frame (or gives up after a while: a form never exposed must
    // not hold the program up).
    void waitForFirstFrame();
    void applyIcon();

    std::vector<TForm*> forms_;
    std::vector<QPointer<TForm>> focusOrder_;  // most recent last
    TForm* mainForm_ = nullptr;
    TForm* lastFocused_ = nullptr;
    QString title_;
    // Whether the form being hidden held the focus just before.
    bool hidingHeldFocus_ = false;
    bool terminated_ = false;
    bool mainFormPainted_ = false;
};

extern TApplication* Application;
