#pragma once
// A multi-line text box: read-only but selectable and copyable, with a caret.
#include <QStringList>
#include <QTextEdit>

class TMemo : public QTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    void SetCentered(bool centered);

private:
    bool centered_ = false;
};
