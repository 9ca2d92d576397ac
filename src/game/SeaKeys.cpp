#include "SeaKeys.h"
#include <Qt>

namespace {

// The same keys in the two layouts, the Latin first: a letter typed in one
// layout is found in the other at the same place.
const QString Latin = QStringLiteral("QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,.");
const QString Russian = QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ");

}  // namespace

std::optional<int> ColumnOfKey(int key, const QString& letters)
{
    if (key <= 0 || key > 0xFFFF)
        return std::nullopt;
    const QChar typed = QChar(key).toUpper();
    QString candidates(typed);
    if (const qsizetype latin = Latin.indexOf(typed); latin >= 0)
        candidates += Russian[latin];
    if (const qsizetype russian = Russian.indexOf(typed); russian >= 0)
        candidates += Latin[russian];
    for (const QChar candidate : candidates)
        if (const qsizetype column = letters.toUpper().indexOf(candidate); column >= 0 && column < 10)
            return int(column) + 1;
    return std::nullopt;
}

std::optional<int> RowOfKey(int key)
{
    if (key == Qt::Key_0)
        return 10;
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    return std::nullopt;
}
