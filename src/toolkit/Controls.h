#pragma once
// The small controls of a form: shapes, labels, panels, status bar.
#include "toolkit/Bevel.h"
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <vector>

// A filled rectangle with a one-pixel black outline.
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent);
    void SetBrushColor(const QColor& color);
    QColor BrushColor() const { return brush_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
};

// A text label, transparent over its parent, sized to fit its text and kept
// in front of its siblings so it is always fully visible.
//
// Measuring a text loads its font, which is dear the first time. A label
// whose window is not on screen is therefore fitted when it is next shown,
// with the font it has by then; bounds set in the meantime are kept. This
// keeps creating the hidden windows at start-up cheap.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

protected:
    bool event(QEvent* event) override;

private:
    bool fitPending_ = false;
    QSize sizeWhenDeferred_;
};

// A panel with an outer and an inner bevel.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent);
    void SetBevels(TBevelCut outer, TBevelCut inner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut outer_ = bvRaised;
    TBevelCut inner_ = bvNone;
};

// A status bar of text panels; the last panel takes the rest of the width.
class TStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent);
    // Adds a panel of a width in screen pixels.
    void AddPanel(int width);
    int PanelCount() const { return int(panels_.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    // What a panel shows, for assistive tools: they read it before the
    // panel's text ("label: text").
    void SetPanelLabel(int index, const QString& label);
    QString PanelLabel(int index) const;
    // The rectangle a panel occupies, the last one stretched.
    QRect PanelRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        int Width;
        QString Text;
        QString Label;
    };
    std::vector<Panel> panels_;
};
