/*
 * Presses by mouse, key or Qt's click() reach OnClick through the clicked signal, which each
 * constructor ties to Click(); calling Click() from code skips the signal and runs OnClick at
 * once. The flat button paints itself from Qt's down state and its own hover flag, so a change of
 * the flag has to ask for a repaint.
 */
#include "toolkit/Buttons.h"
#include "toolkit/Bevel.h"
#include <QKeyEvent>
#include <QPainter>

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter with Ctrl or Alt held falls through to Qt; Shift+Enter still presses.
    if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TSpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

void TSpeedButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TSpeedButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect edge = rect();
    const bool sunken = isDown();
    // Held wins over hovered, and a disabled button shows no edge even with the pointer on it.
    if (isEnabled() && (sunken || hovered_))
        DrawBevel(painter, edge, sunken ? bvLowered : bvRaised, palette());
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    // Held down, the caption moves by a pixel like a pressed key.
    const QRect textRect = sunken ? rect().translated(1, 1) : rect();
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
