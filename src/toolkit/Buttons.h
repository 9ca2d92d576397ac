#pragma once
// Push buttons and flat buttons. Click() runs the click handler from code,
// whatever the button's enabled and visible states.
#include "toolkit/Events.h"
#include <QAbstractButton>
#include <QPushButton>

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);
    void SetCaption(const QString& caption) { setText(caption); }
    TNotifyEvent OnClick;
    void Click();

protected:
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent* event) override;
};

// A button with a glyph in the original toolkit; here the same as TButton.
class TBitBtn : public TButton {
    Q_OBJECT
public:
    using TButton::TButton;
};

// A flat button: no face of its own, its caption on whatever lies beneath; a
// raised edge while the pointer is over it, a sunken one while it is held.
// It never takes the keyboard focus.
class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent);
    void SetCaption(const QString& caption) { setText(caption); }
    TNotifyEvent OnClick;
    void Click();
    bool Hovered() const { return hovered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};
