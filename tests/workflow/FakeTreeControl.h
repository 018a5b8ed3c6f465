#pragma once
// The in-memory tree control for the systems tree tests, readable as indented lines, and
// able to refuse new items.

#include "HeadlessTreeControl.h"

#include <QStringList>

namespace resultstest {

class FakeTreeControl : public HeadlessTreeControl {
public:
    // The tree as lines, two spaces per level; the selected item is marked with "*".
    QStringList lines() const {
        QStringList out;
        for (const auto& n : top) {
            dump(*n, 0, out);
        }
        return out;
    }
    // The texts of an item's children.
    QStringList childTexts(TreeItem i) const {
        QStringList out;
        for (const auto& c : node(i)->children) {
            out << c->text;
        }
        return out;
    }
    // The first item with the text, in tree order.
    TreeItem find(const QString& text) const {
        for (const auto& n : top) {
            if (Node* hit = findIn(n.get(), text)) {
                return item(hit);
            }
        }
        return {};
    }
    // Items still to be made before the control refuses (-1: never refuses).
    int itemsLeft = -1;

protected:
    bool mayAdd() override {
        if (itemsLeft == 0) {
            return false;
        }
        if (itemsLeft > 0) {
            --itemsLeft;
        }
        return true;
    }

private:
    static Node* findIn(Node* n, const QString& text) {
        if (n->text == text) {
            return n;
        }
        for (const auto& c : n->children) {
            if (Node* hit = findIn(c.get(), text)) {
                return hit;
            }
        }
        return nullptr;
    }
    void dump(const Node& n, int depth, QStringList& out) const {
        out << QString(depth * 2, QLatin1Char(' ')) + n.text +
                   (&n == current ? QStringLiteral(" *") : QString());
        for (const auto& c : n.children) {
            dump(*c, depth + 1, out);
        }
    }
};

} // namespace resultstest
