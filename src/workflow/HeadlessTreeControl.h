/*
 * Keeps the tree as nodes held by unique_ptr: the top-level list sits in top and each node's
 * children in its own vector, with a raw parent pointer back up. A TreeItem carries a Node pointer
 * as its handle. Insertion goes through make. Removal erases the owning pointer, so the whole
 * subtree goes with it, and the selection is dropped whenever it would point into that subtree.
 */
#pragma once
// A tree control kept in memory: what the project window does with a QTreeWidget, for the
// systems tree without a window (the command line's order of systems, and the tests).
// Removed items are freed at once, so a stale handle shows up under the address sanitizer.

#include "TQfnTreeView.h"

#include <algorithm>
#include <memory>
#include <vector>

class HeadlessTreeControl : public TreeViewControl {
public:
    // One tree item: data is only referred to, not owned, and parent is null for a top-level item.
    struct Node {
        QString text;
        int image = -1;
        int selectedImage = -1;
        const TQfnEnergySystemAnalysis* data = nullptr;
        Node* parent = nullptr;
        bool expanded = false;
        std::vector<std::unique_ptr<Node>> children;
    };

    // The suspension counter only counts; nothing in this control reads it.
    void beginUpdate() override { ++suspended; }
    void endUpdate() override { --suspended; }
    void clear() override {
        top.clear();
        current = nullptr;
    }
    TreeItem addTopLevel(const QString& text) override { return make(nullptr, top.size(), text); }
    TreeItem appendChild(TreeItem parent, const QString& text) override {
        Node* p = node(parent);
        return p == nullptr ? TreeItem{} : make(p, p->children.size(), text);
    }
    // The new item takes the sibling's index, so the sibling and all items after it move one place
    // later. The result is an empty item when the handle holds no node.
    TreeItem insertBefore(TreeItem sibling, const QString& text) override {
        Node* s = node(sibling);
        if (s == nullptr) {
            return {};
        }
        return make(s->parent, indexIn(siblings(s), s), text);
    }
    void remove(TreeItem item) override {
        Node* n = node(item);
        if (n == nullptr) {
            return;
        }
        // contains walks up from the selection, so the selection is dropped when it is the removed
        // item or any item beneath it.
        if (contains(n, current)) {
            current = nullptr;
        }
        auto& list = siblings(n);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(indexIn(list, n)));
    }
    TreeItem firstTopLevel() const override {
        return top.empty() ? TreeItem{} : item(top.front().get());
    }
    // These accessors dereference the node without a check, so they need an item that is still in
    // the tree. A top-level item's parent comes back as an item holding null.
    TreeItem parent(TreeItem i) const override { return item(node(i)->parent); }
    int childCount(TreeItem i) const override { return static_cast<int>(node(i)->children.size()); }
    TreeItem child(TreeItem i, int index) const override {
        const auto& list = node(i)->children;
        if (index < 0 || index >= static_cast<int>(list.size())) {
            return {};
        }
        return item(list[static_cast<std::size_t>(index)].get());
    }
    QString text(TreeItem i) const override { return node(i)->text; }
    void setText(TreeItem i, const QString& text) override { node(i)->text = text; }
    int imageIndex(TreeItem i) const override { return node(i)->image; }
    int selectedImageIndex(TreeItem i) const override { return node(i)->selectedImage; }
    void setImages(TreeItem i, int image, int selectedImage) override {
        node(i)->image = image;
        node(i)->selectedImage = selectedImage;
    }
    const TQfnEnergySystemAnalysis* data(TreeItem i) const override { return node(i)->data; }
    void setData(TreeItem i, const TQfnEnergySystemAnalysis* data) override {
        node(i)->data = data;
    }
    TreeItem selected() const override { return item(current); }
    void select(TreeItem i) override { current = node(i); }
    void expand(TreeItem i) override { node(i)->expanded = true; }

    static Node* node(TreeItem i) { return static_cast<Node*>(i.handle); }
    static TreeItem item(Node* n) { return TreeItem{n}; }

    std::vector<std::unique_ptr<Node>> top;
    Node* current = nullptr;
    int suspended = 0;

protected:
    // False makes the control refuse a new item.
    virtual bool mayAdd() { return true; }

private:
    // The raw pointer is taken before the move, because n is empty afterwards. When mayAdd
    // refuses, an empty item is returned and nothing is built.
    TreeItem make(Node* parent, std::size_t at, const QString& text) {
        if (!mayAdd()) {
            return {};
        }
        auto n = std::make_unique<Node>();
        n->text = text;
        n->parent = parent;
        Node* raw = n.get();
        auto& list = parent == nullptr ? top : parent->children;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(n));
        return item(raw);
    }
    std::vector<std::unique_ptr<Node>>& siblings(Node* n) {
        return n->parent == nullptr ? top : n->parent->children;
    }
    // Returns the list's size when n is not in it; remove and insertBefore only pass nodes taken
    // from their own sibling list.
    static std::size_t indexIn(const std::vector<std::unique_ptr<Node>>& list, const Node* n) {
        return static_cast<std::size_t>(
            std::find_if(list.begin(), list.end(), [n](const auto& p) { return p.get() == n; }) -
            list.begin());
    }
    static bool contains(const Node* n, const Node* target) {
        for (const Node* p = target; p != nullptr; p = p->parent) {
            if (p == n) {
                return true;
            }
        }
        return false;
    }
};
