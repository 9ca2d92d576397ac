#pragma once
// A top-level window of the program. Forms are created hidden; controls are
// children of ClientArea(), which lies below the menu bar when there is one.
// A form knows no application object: it signals what becomes of it, and the
// application keeps the focus bookkeeping and the end of the program.
#include "toolkit/Events.h"
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <optional>

class TMainMenu;

enum TFormBorderStyle { bsSizeable, bsSingle, bsDialog, bsNone };
enum TFormPosition { poDesigned, poScreenCenter };

class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();
    ~TForm() override;

    // Measures the menu bar first (see menuHeight); every way of showing the
    // form passes here.
    void setVisible(bool visible) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;      // runs before the window becomes visible
    TNotifyEvent OnActivate;  // see TApplication for when
    TCloseEvent OnClose;

    // Window frame and placement; sizes and positions in design pixels.
    void SetBorderStyle(TFormBorderStyle style, bool systemMenu);
    void SetClientSize(int designWidth, int designHeight);
    void SetDesignedPosition(int designLeft, int designTop);
    // poScreenCenter centres the window at its first showing only; later
    // showings keep where the user left it.
    void SetPosition(TFormPosition position);
    void SetCaption(const QString& caption);
    // The name assistive tools know the window by, when its caption does
    // not say it (a splash without a title bar has none to show).
    void SetAccessibleName(const QString& name) { setAccessibleName(name); }
    // A window whose text is its content (an about box): assistive tools
    // are told it is a dialog, whose texts a screen reader reads when it
    // opens, as it reads a message box's. Else it is a frame, of which Orca
    // reads only the name and the focused control. Set before it is shown.
    void SetReadOnArrival(bool on) { readOnArrival_ = on; }
    bool ReadOnArrival() const { return readOnArrival_; }
    void SetMenu(TMainMenu* menu);

    QWidget* ClientArea() const { return client_; }

    // The buttons pressed by keys that no control of the form takes: Enter
    // and Space press the default one, Escape the cancel one. They press
    // only a button the user can see and use.
    void SetDefaultButton(QAbstractButton* button) { defaultButton_ = button; }
    void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

    void Show();   // OnShow, then visible, in front and active
    void Hide();   // invisible; the focus goes to the form active before it
    void Close();  // OnClose; then hidden, or the program ends for the main form

    // Runs the creation handler; called once by TApplication::CreateForm.
    void DoCreate();
    // Runs the activation handler; called by TApplication.
    void DoActivate();

signals:
    // Show() is done: the form is visible, in front, and asked for the focus.
    void Shown();
    // Hide() is about to hide the form, and has hidden it.
    void Hiding();
    void Hidden();
    // A close went through: the handler allowed it and the form is hidden.
    void Closed();
    // The form is being destroyed.
    void Destroying();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The form's own keys: the default and cancel buttons, and F10 for the
    // menu bar.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The menu bar's height needs its font, which is dear to load the first
    // time; until the form is first shown it is laid out without it.
    int menuHeight() const;
    void measureMenu();
    void layoutClient();
    void fitToClient();
    // At the first showing: the designed place or the centre, on the monitor
    // the program's windows open on, kept within it.
    void placeOnScreen();
    // OnClose, then hide (and end the program for the main form); false when
    // the handler refused.
    bool runClose();

    QWidget* client_ = nullptr;
    QPointer<QAbstractButton> defaultButton_;
    QPointer<QAbstractButton> cancelButton_;
    TMainMenu* menu_ = nullptr;
    TFormPosition position_ = poDesigned;
    std::optional<QPoint> designedPlace_;
    bool shownOnce_ = false;
    bool menuMeasured_ = false;
    bool closing_ = false;
    bool readOnArrival_ = false;
};
