#pragma once
// The systems tree of the project overview without a window: TQfnTreeView drives a tree
// control through the small TreeViewControl interface, which the project window implements
// over a QTreeWidget and the tests over a plain in-memory tree. Shape: one root (level 0),
// the category nodes (level 1), the system nodes (level 2).

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class TQfnEnergySystemAnalysis;

// An item of the tree control as the control identifies it (the window: its
// QTreeWidgetItem*). A handle is never used again once its item was removed.
struct TreeItem {
    void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
    bool operator==(const TreeItem&) const = default;
};

// What TQfnTreeView needs of a tree-view control. Items hold a text, an image and a
// selected-image index (-1 none) and a data reference (the system of a system node).
// At most one item is selected. Nothing here moves an item: a move is a new item plus a
// removal, so a native drag-and-drop move of the control must stay switched off.
class TreeViewControl {
public:
    virtual ~TreeViewControl() = default;

    // Painting is suspended between the two calls.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    // Removes every item.
    virtual void clear() = 0;

    // Each returns the new item, or none when it could not be made.
    virtual TreeItem addTopLevel(const QString& text) = 0;
    virtual TreeItem appendChild(TreeItem parent, const QString& text) = 0;
    // The new item is placed directly before sibling, under the same parent.
    virtual TreeItem insertBefore(TreeItem sibling, const QString& text) = 0;
    // Removes the item with its children.
    virtual void remove(TreeItem item) = 0;

    // The first top-level item; none in an empty control.
    virtual TreeItem firstTopLevel() const = 0;
    // None for a top-level item.
    virtual TreeItem parent(TreeItem item) const = 0;
    virtual int childCount(TreeItem item) const = 0;
    virtual TreeItem child(TreeItem item, int index) const = 0;

    virtual QString text(TreeItem item) const = 0;
    virtual void setText(TreeItem item, const QString& text) = 0;
    virtual int imageIndex(TreeItem item) const = 0;
    virtual int selectedImageIndex(TreeItem item) const = 0;
    virtual void setImages(TreeItem item, int imageIndex, int selectedImageIndex) = 0;
    virtual const TQfnEnergySystemAnalysis* data(TreeItem item) const = 0;
    virtual void setData(TreeItem item, const TQfnEnergySystemAnalysis* data) = 0;

    // None when nothing is selected; select(none) clears the selection.
    virtual TreeItem selected() const = 0;
    virtual void select(TreeItem item) = 0;
    // Shows the item's children (one level).
    virtual void expand(TreeItem item) = 0;
};

// One node as it is added, found or updated.
struct TQfnTreeNode {
    int category = -1; // position of the node's category among the category nodes
    const TQfnEnergySystemAnalysis* data = nullptr;
    int imageIndex = -1;
    bool selected = false;
    int selectedImageIndex = -1;
    QString text;
    TreeItem item; // the control's item of a node that was found or read
};

struct TQfnTreeCategory {
    int imageIndex = -1;
    int selectedImageIndex = -1;
    QString text;
};

struct TQfnTreeViewSettings {
    std::vector<TQfnTreeCategory> categories;
    int rootImageIndex = -1;
    int rootSelectedImageIndex = -1;
    QString rootText;
};

class TQfnTreeView {
public:
    TQfnTreeView() = default;
    TQfnTreeView(const TQfnTreeView&) = delete;
    TQfnTreeView& operator=(const TQfnTreeView&) = delete;

    // 0 not usable, 1 being built, 2 ready; every operation but Create fails unless 2.
    std::uint8_t State() const { return mState; }

    // Clears the control and builds the root (selected, expanded) and the category nodes.
    // Fails on an empty root text or without a control.
    bool Create(const TQfnTreeViewSettings& settings, TreeViewControl* control);

    // A child of the node's category with the node's text, data, images and selection; it
    // becomes the last added node. Fails on an empty text or a category out of range.
    bool AddSystemNode(const TQfnTreeNode& node);
    // The system node whose data is system; it becomes the iteration node.
    std::optional<TQfnTreeNode> Find(const TQfnEnergySystemAnalysis* system);
    // The system nodes in tree order: category by category, each category's children.
    // The node returned becomes the iteration node.
    std::optional<TQfnTreeNode> FirstSystem();
    std::optional<TQfnTreeNode> NextSystem();
    // Every system node in that order, leaving the iteration node alone.
    std::vector<TQfnTreeNode> SystemNodes() const;
    // Same category: the iteration node takes each differing value of the node. Another
    // category: the iteration node is removed and the node added under its category (a
    // node for a category out of range is then gone).
    bool UpdateIterationNode(const TQfnTreeNode& node);
    bool DeleteIterationNode();
    bool UpdateRoot(const TQfnTreeViewSettings& settings);
    // The selected node with its category: a system's parent category, a category's own
    // index, -1 for the root.
    std::optional<TQfnTreeNode> SelectedNode() const;
    // Index of the node's parent among the categories; with systemsOnly false, a category
    // node gives its own index. -1 otherwise.
    int CategoryOfNode(TreeItem node, bool systemsOnly) const;

    TreeItem LastAddedNode() const { return mLastAdded; }
    TreeItem CategoryNode(int category) const;
    int CategoryCount() const { return static_cast<int>(mCategories.size()); }

    // Control events. Collapsing: whether the item may collapse (the root may not).
    bool Collapsing(TreeItem item) const;
    // A left-button press on a system node remembers it as dragged; true when the window
    // is to start dragging. Any other press forgets a remembered node.
    bool MouseDown(bool leftButton, TreeItem item);
    // Whether a drag may drop on target: only from this tree, while a node is dragged, and
    // only onto a node under the dragged node's own parent (a system of its category).
    bool DragOver(bool sourceIsTree, TreeItem target) const;
    // Moves the dragged node before target (when moving up) or after it (moving down); the
    // moved node is selected. False when nothing moved; the window then handles nothing.
    bool DragDrop(TreeItem target);
    // Forgets the dragged node (a drag that ended outside the tree).
    void CancelDrag() { mDragPosition = -1; }

private:
    bool ready() const { return mState == 2 && mControl != nullptr; }
    TQfnTreeNode describe(TreeItem item, int category) const;
    TreeItem addUnder(TreeItem parent, const TQfnTreeNode& node);
    void fill(TreeItem item, const TQfnTreeNode& node);
    int categoryIndexOfItem(TreeItem item) const;
    std::optional<TQfnTreeNode> firstFromCategory(int category);
    int level(TreeItem item) const;
    // Position in tree order over every node (the control's absolute index).
    int absolutePosition(TreeItem item) const;
    TreeItem itemAtPosition(int position) const;
    TreeItem nextInTreeOrder(TreeItem item) const;

    std::uint8_t mState = 0;
    TreeViewControl* mControl = nullptr;
    TreeItem mRoot;
    std::vector<TreeItem> mCategories;
    TreeItem mIteration;
    TreeItem mLastAdded;
    int mDragPosition = -1;
};
