/*
 * Keeps a list of lines as one plain-text document, joined by line feeds in SetLines and split
 * again in Lines, with the alignment remembered from one text to the next.
 */
#include "toolkit/Memo.h"
#include <QTextBlockFormat>
#include <QTextCursor>

TMemo::TMemo(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    // Read-only yet with a caret, selection and copy.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemo::SetLines(const QStringList& lines)
{
    setPlainText(lines.join(u'\n'));
    SetCentered(centered_);
}

QStringList TMemo::Lines() const
{
    // Empty text in a single block gives an empty list, not a list of one empty line; two empty
    // lines come back as two.
    const QString text = toPlainText();
    if (text.isEmpty() && document()->blockCount() <= 1)
        return QStringList();
    return text.split(u'\n');
}

void TMemo::SetCentered(bool centered)
{
    centered_ = centered;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(centered ? Qt::AlignHCenter : Qt::AlignLeft);
    cursor.mergeBlockFormat(format);
}
