/*
 * Wraps a tree control as a three-level tree. It has one root, the category items beneath it in
 * the order Create received them, and system items under the categories, each holding the system
 * record it stands for as data. Create resets all state and repopulates the control; mState
 * records the outcome, and most public calls check ready() first. mIteration is a cursor set by
 * Find, FirstSystem and NextSystem. UpdateIterationNode and DeleteIterationNode act on it, so one
 * of those three must run before them. A drag is kept as a preorder position from MouseDown until
 * DragDrop consumes it.
 */
#include "TQfnTreeView.h"

#include <algorithm>

namespace {

// Linear scan of parent's children; -1 when item is not one of them.
int indexOfChild(const TreeViewControl& control, TreeItem parent, TreeItem item) {
    const int count = control.childCount(parent);
    for (int i = 0; i < count; ++i) {
        if (control.child(parent, i) == item) {
            return i;
        }
    }
    return -1;
}

} // namespace

// All cached items and the drag position are cleared first, so a failed Create leaves no handles
// from the previous tree.
bool TQfnTreeView::Create(const TQfnTreeViewSettings& settings, TreeViewControl* control) {
    mCategories.clear();
    mRoot = {};
    mIteration = {};
    mLastAdded = {};
    mDragPosition = -1;
    mControl = control;
    // Fails before touching the control when there is no root text or no control.
    if (settings.rootText.isEmpty() || control == nullptr) {
        mState = 0;
        return false;
    }
    // 1 while building, 2 after success, 0 after any failure.
    mState = 1;
    mCategories.reserve(settings.categories.size());

    // Changes are bracketed by beginUpdate and endUpdate; endUpdate runs on failure too.
    control->beginUpdate();
    control->clear();
    bool ok = false;
    mRoot = control->addTopLevel(settings.rootText);
    if (mRoot) {
        control->setImages(mRoot, settings.rootImageIndex, settings.rootSelectedImageIndex);
        control->setData(mRoot, nullptr);
        control->select(mRoot);
        ok = true;
        // Each category's position in mCategories is its category number, which
        // TQfnTreeNode::category refers to.
        for (const TQfnTreeCategory& category : settings.categories) {
            const TreeItem item = control->appendChild(mRoot, category.text);
            if (!item) {
                ok = false;
                break;
            }
            control->setData(item, nullptr);
            control->setImages(item, category.imageIndex, category.selectedImageIndex);
            mCategories.push_back(item);
        }
        // On a failed append the items created so far stay in the control, but state 0 makes the
        // view unready.
        if (ok) {
            control->expand(mRoot);
        }
    }
    control->endUpdate();
    mState = ok ? 2 : 0;
    return ok;
}

// Out-of-range numbers, including -1, give a null item.
TreeItem TQfnTreeView::CategoryNode(int category) const {
    if (category < 0 || category >= CategoryCount()) {
        return {};
    }
    return mCategories[static_cast<std::size_t>(category)];
}

// Sets everything except the text, which the caller passes when creating the item.
void TQfnTreeView::fill(TreeItem item, const TQfnTreeNode& node) {
    mControl->setData(item, node.data);
    mControl->setImages(item, node.imageIndex, node.selectedImageIndex);
    if (node.selected) {
        mControl->select(item);
    }
}

TreeItem TQfnTreeView::addUnder(TreeItem parent, const TQfnTreeNode& node) {
    const TreeItem item = mControl->appendChild(parent, node.text);
    if (item) {
        fill(item, node);
    }
    return item;
}

// Refused when the view is not ready, the text is empty or the category number is invalid.
// mLastAdded lets UpdateIterationNode find the re-added node.
bool TQfnTreeView::AddSystemNode(const TQfnTreeNode& node) {
    const TreeItem category = CategoryNode(node.category);
    if (!ready() || node.text.isEmpty() || !category) {
        return false;
    }
    const TreeItem item = addUnder(category, node);
    if (!item) {
        return false;
    }
    mLastAdded = item;
    return true;
}

int TQfnTreeView::categoryIndexOfItem(TreeItem item) const {
    if (!item) {
        return -1;
    }
    const auto found = std::find(mCategories.begin(), mCategories.end(), item);
    return found == mCategories.end() ? -1 : static_cast<int>(found - mCategories.begin());
}

// For a system node, the category of its parent. With systemsOnly set, anything else gives -1.
// Otherwise a category item gives its own number and the root gives -1.
int TQfnTreeView::CategoryOfNode(TreeItem node, bool systemsOnly) const {
    if (!ready() || !node) {
        return -1;
    }
    const int parentCategory = categoryIndexOfItem(mControl->parent(node));
    if (parentCategory >= 0 || systemsOnly) {
        return parentCategory;
    }
    return categoryIndexOfItem(node);
}

TQfnTreeNode TQfnTreeView::describe(TreeItem item, int category) const {
    TQfnTreeNode node;
    node.category = category;
    node.data = mControl->data(item);
    node.imageIndex = mControl->imageIndex(item);
    node.selectedImageIndex = mControl->selectedImageIndex(item);
    // True only when this item is the control's current selection.
    node.selected = mControl->selected() == item;
    node.text = mControl->text(item);
    node.item = item;
    return node;
}

// Scans categories from the given one onward. The cursor lands on the first child of the first
// non-empty category, or becomes null when none is left.
std::optional<TQfnTreeNode> TQfnTreeView::firstFromCategory(int category) {
    for (int c = category; c < CategoryCount(); ++c) {
        const TreeItem parent = mCategories[static_cast<std::size_t>(c)];
        if (mControl->childCount(parent) > 0) {
            mIteration = mControl->child(parent, 0);
            return describe(mIteration, c);
        }
    }
    mIteration = {};
    return std::nullopt;
}

std::optional<TQfnTreeNode> TQfnTreeView::FirstSystem() {
    if (!ready()) {
        return std::nullopt;
    }
    return firstFromCategory(0);
}

// Moves to the next sibling, or else to the first child of the next non-empty category. It stops
// when the cursor's parent is not a category.
std::optional<TQfnTreeNode> TQfnTreeView::NextSystem() {
    if (!ready() || !mIteration) {
        return std::nullopt;
    }
    const TreeItem parent = mControl->parent(mIteration);
    const int category = categoryIndexOfItem(parent);
    if (category < 0) {
        return std::nullopt;
    }
    const int index = indexOfChild(*mControl, parent, mIteration);
    if (index >= 0 && index + 1 < mControl->childCount(parent)) {
        mIteration = mControl->child(parent, index + 1);
        return describe(mIteration, category);
    }
    return firstFromCategory(category + 1);
}

// Snapshots every system node in category order, then child order. It does not move the cursor.
std::vector<TQfnTreeNode> TQfnTreeView::SystemNodes() const {
    std::vector<TQfnTreeNode> nodes;
    if (!ready()) {
        return nodes;
    }
    for (int c = 0; c < CategoryCount(); ++c) {
        const TreeItem parent = mCategories[static_cast<std::size_t>(c)];
        const int count = mControl->childCount(parent);
        for (int i = 0; i < count; ++i) {
            nodes.push_back(describe(mControl->child(parent, i), c));
        }
    }
    return nodes;
}

// Returns the first node in tree order whose data is system, and moves the cursor to it. A miss
// leaves the cursor where it was.
std::optional<TQfnTreeNode> TQfnTreeView::Find(const TQfnEnergySystemAnalysis* system) {
    if (!ready()) {
        return std::nullopt;
    }
    for (int c = 0; c < CategoryCount(); ++c) {
        const TreeItem parent = mCategories[static_cast<std::size_t>(c)];
        const int count = mControl->childCount(parent);
        for (int i = 0; i < count; ++i) {
            const TreeItem item = mControl->child(parent, i);
            if (mControl->data(item) == system) {
                mIteration = item;
                return describe(item, c);
            }
        }
    }
    return std::nullopt;
}

bool TQfnTreeView::UpdateIterationNode(const TQfnTreeNode& node) {
    if (!ready() || !mIteration) {
        return false;
    }
    const TreeItem item = mIteration;
    // A changed category cannot be applied in place. The node is deleted and added afresh at the
    // end of its new category, and the cursor follows it. If the add fails, the old node is
    // already gone.
    if (node.category != CategoryOfNode(item, true)) {
        DeleteIterationNode();
        if (!AddSystemNode(node)) {
            return false;
        }
        mIteration = mLastAdded;
        return true;
    }
    if (mControl->data(item) != node.data) {
        mControl->setData(item, node.data);
    }
    if (mControl->imageIndex(item) != node.imageIndex ||
        mControl->selectedImageIndex(item) != node.selectedImageIndex) {
        mControl->setImages(item, node.imageIndex, node.selectedImageIndex);
    }
    const bool selected = mControl->selected() == item;
    if (node.selected && !selected) {
        mControl->select(item);
    } else if (!node.selected && selected) {
        // Clears the control's selection when the node is now unselected but the item was still
        // selected.
        mControl->select({});
    }
    if (mControl->text(item) != node.text) {
        mControl->setText(item, node.text);
    }
    return true;
}

// The cursor and mLastAdded are cleared before removal, so neither keeps a handle to the removed
// item.
bool TQfnTreeView::DeleteIterationNode() {
    if (!ready() || !mIteration) {
        return false;
    }
    const TreeItem item = mIteration;
    mIteration = {};
    if (mLastAdded == item) {
        mLastAdded = {};
    }
    mControl->remove(item);
    return true;
}

bool TQfnTreeView::UpdateRoot(const TQfnTreeViewSettings& settings) {
    if (!ready() || !mRoot) {
        return false;
    }
    mControl->setImages(mRoot, settings.rootImageIndex, settings.rootSelectedImageIndex);
    mControl->setText(mRoot, settings.rootText);
    return true;
}

std::optional<TQfnTreeNode> TQfnTreeView::SelectedNode() const {
    if (!ready()) {
        return std::nullopt;
    }
    const TreeItem item = mControl->selected();
    if (!item) {
        return std::nullopt;
    }
    return describe(item, CategoryOfNode(item, false));
}

// Returns false for the root alone, so only the root refuses to collapse.
bool TQfnTreeView::Collapsing(TreeItem item) const {
    return !(item && item == mRoot);
}

// Counts parents: the root is 0, a category 1 and a system 2.
int TQfnTreeView::level(TreeItem item) const {
    int depth = 0;
    for (TreeItem p = mControl->parent(item); p; p = mControl->parent(p)) {
        ++depth;
    }
    return depth;
}

// Preorder successor: the first child, or else the next sibling of the item or of its nearest
// ancestor that has one. It returns null after the last item.
TreeItem TQfnTreeView::nextInTreeOrder(TreeItem item) const {
    if (mControl->childCount(item) > 0) {
        return mControl->child(item, 0);
    }
    // The tree has one top-level item, so climbing ends at the root.
    for (TreeItem current = item; current;) {
        const TreeItem parent = mControl->parent(current);
        if (!parent) {
            return {};
        }
        const int index = indexOfChild(*mControl, parent, current);
        if (index >= 0 && index + 1 < mControl->childCount(parent)) {
            return mControl->child(parent, index + 1);
        }
        current = parent;
    }
    return {};
}

// Preorder index from the root. The root is 0, the first category 1 and its systems 2, 3, and so
// on; an item not found gives -1.
int TQfnTreeView::absolutePosition(TreeItem item) const {
    int position = 0;
    for (TreeItem at = mControl->firstTopLevel(); at; at = nextInTreeOrder(at), ++position) {
        if (at == item) {
            return position;
        }
    }
    return -1;
}

TreeItem TQfnTreeView::itemAtPosition(int position) const {
    if (position < 0) {
        return {};
    }
    TreeItem at = mControl->firstTopLevel();
    for (int i = 0; at && i < position; ++i) {
        at = nextInTreeOrder(at);
    }
    return at;
}

// Only a left press on a system node, at level 2 or deeper, starts a drag. The item is remembered
// by its preorder position.
bool TQfnTreeView::MouseDown(bool leftButton, TreeItem item) {
    mDragPosition = -1;
    if (!ready() || !leftButton || !item || level(item) < 2) {
        return false;
    }
    mDragPosition = absolutePosition(item);
    return mDragPosition >= 0;
}

// A target is accepted only if it shares the dragged node's parent, so nodes move only within
// their category.
bool TQfnTreeView::DragOver(bool sourceIsTree, TreeItem target) const {
    if (!ready() || !sourceIsTree || !target) {
        return false;
    }
    const TreeItem dragged = itemAtPosition(mDragPosition);
    if (!dragged) {
        return false;
    }
    const TreeItem parent = mControl->parent(target);
    return parent && parent == mControl->parent(dragged);
}

bool TQfnTreeView::DragDrop(TreeItem target) {
    if (!ready()) {
        return false;
    }
    // A drop the drag-over rule refuses moves nothing, whatever the control let through.
    const bool allowed = DragOver(true, target);
    const TreeItem dragged = itemAtPosition(mDragPosition);
    mDragPosition = -1;
    if (!allowed || !dragged || target == dragged) {
        return false;
    }
    const TQfnTreeNode node = describe(dragged, CategoryOfNode(dragged, true));
    TreeItem moved;
    TreeItem before = target;
    // Example with S1, S2, S3 in one category. Dragging S1 onto S2 inserts a copy before S3.
    // Dragging S1 onto S3 finds no sibling after S3, so the copy is appended. Dragging S3 onto S1
    // inserts the copy before S1.
    if (absolutePosition(dragged) < absolutePosition(target)) {
        // Moving down: the node goes after the target.
        before = nextInTreeOrder(target);
        if (!before || mControl->parent(before) != mControl->parent(dragged)) {
            moved = mControl->appendChild(mControl->parent(dragged), node.text);
            before = {};
        }
    }
    if (before) {
        moved = mControl->insertBefore(before, node.text);
    }
    if (!moved) {
        return false;
    }
    // The copy takes the snapshot's data and images. The cursor and mLastAdded are moved to it
    // before the original is removed, so neither is left pointing at the removed item.
    fill(moved, node);
    mControl->select(moved);
    if (mIteration == dragged) {
        mIteration = moved;
    }
    if (mLastAdded == dragged) {
        mLastAdded = moved;
    }
    mControl->remove(dragged);
    return true;
}
