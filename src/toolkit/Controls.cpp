/*
 * Shapes, panels and the status bar paint themselves from stored fields, and a setter that changes
 * what is seen asks for a repaint. The label leaves painting to QLabel and decides when to fit its
 * size: at once in a visible window, otherwise at the next show event. The status bar takes its
 * geometry from PanelRect for both painting and partial repaints, so the two agree.
 */
#include "toolkit/Controls.h"
#include "toolkit/Accessibility.h"
#include <QAccessible>
#include <QEvent>
#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(const QColor& color)
{
    brush_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), brush_);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height: a shape 10 wide is
    // given 9 here, so its outline fills columns 0 to 9.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    fitPending_ = !window()->isVisible();
    if (fitPending_)
        sizeWhenDeferred_ = size();
    else
        adjustSize();
    // In front of the panel it may lie over, so the whole text shows.
    raise();
}

bool TLabel::event(QEvent* event)
{
    // Show reaches the label before its window first paints. (Polish would
    // not do: Qt polishes hidden windows too, on the first turn of the loop.)
    if (event->type() == QEvent::Show && fitPending_) {
        fitPending_ = false;
        // A size other than the one noted in SetCaption means bounds were set while the window was
        // hidden; those win over the fit.
        if (size() == sizeWhenDeferred_)
            adjustSize();
    }
    return QLabel::event(event);
}

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
}

void TPanel::SetBevels(TBevelCut outer, TBevelCut inner)
{
    outer_ = outer;
    inner_ = inner;
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect bevel = rect();
    DrawBevel(painter, bevel, outer_, palette());
    // The inner bevel moves in by a pixel only when an outer one takes up the edge.
    if (outer_ != bvNone)
        bevel.adjust(1, 1, -1, -1);
    DrawBevel(painter, bevel, inner_, palette());
}

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void TStatusBar::AddPanel(int width)
{
    panels_.push_back(Panel{width, QString(), QString()});
    update();
}

QString TStatusBar::PanelText(int index) const
{
    if (index < 0 || index >= PanelCount())
        return QString();
    return panels_[size_t(index)].Text;
}

void TStatusBar::SetPanelLabel(int index, const QString& label)
{
    // No repaint: the label is not drawn.
    if (index >= 0 && index < PanelCount())
        panels_[size_t(index)].Label = label;
}

QString TStatusBar::PanelLabel(int index) const
{
    if (index < 0 || index >= PanelCount())
        return QString();
    return panels_[size_t(index)].Label;
}

void TStatusBar::SetPanelText(int index, const QString& text)
{
    if (index < 0 || index >= PanelCount())
        return;
    panels_[size_t(index)].Text = text;
    update(PanelRect(index));
    if (AccessibilityWanted()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        renamed.setChild(index);
        NotifyAccessibility(&renamed);
    }
}

QRect TStatusBar::PanelRect(int index) const
{
    if (index < 0 || index >= PanelCount())
        return QRect();
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_[size_t(i)].Width;
    // With widths 100, 50 and 80 in a bar 300 wide, the last panel starts at 150 and gets 150, its
    // own 80 unused; in a bar 120 wide it gets 0.
    const bool last = index == PanelCount() - 1;
    const int width = last ? std::max(this->width() - left, 0) : panels_[size_t(index)].Width;
    return QRect(left, 0, width, height());
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    constexpr int kGap = 2;     // between panels
    constexpr int kMargin = 3;  // text from the frame
    for (int i = 0; i < PanelCount(); ++i) {
        const QRect slot = PanelRect(i);
        // A slot 100 by 20 gives a frame 98 by 17; a panel no wider than the gap is skipped.
        const QRect frame = slot.adjusted(0, kGap, -kGap, -1);
        if (frame.width() <= 0 || frame.height() <= 0)
            continue;
        DrawBevel(painter, frame, bvLowered, palette());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(frame.adjusted(kMargin, 1, -kMargin, -1),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         panels_[size_t(i)].Text);
    }
}
