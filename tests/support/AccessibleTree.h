#pragma once
// What an assistive tool finds by walking down from an interface.
#include <QAccessibleInterface>
#include <vector>

// Every interface reachable from `root`, itself first, depth first; a table's
// cells are not walked.
inline std::vector<QAccessibleInterface*> AccessibleTree(QAccessibleInterface* root)
{
    std::vector<QAccessibleInterface*> found{root};
    if (root->role() == QAccessible::Table)
        return found;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* child = root->child(i)) {
            const std::vector<QAccessibleInterface*> below = AccessibleTree(child);
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}
