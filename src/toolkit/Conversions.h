#pragma once
// Integer <-> decimal text.
#include <QString>

inline QString IntToStr(int value) { return QString::number(value); }

// The value of a decimal text; 0 when the text is no number.
inline int StrToInt(const QString& text) { return text.trimmed().toInt(); }
