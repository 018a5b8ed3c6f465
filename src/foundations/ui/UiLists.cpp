#include "UiLists.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

constexpr int kNoCode = -1;

// The two directions of placement and fitting, so each rule is written once.
struct Axis {
    int (*start)(const QWidget*);
    int (*extent)(const QWidget*);
    int (*parentExtent)(const QWidget*);
    int (*minimum)(const QWidget*);
    void (*moveTo)(QWidget*, int);
    void (*resizeTo)(QWidget*, int);
};

constexpr Axis kHorizontal{
    [](const QWidget* w) { return w->x(); },
    [](const QWidget* w) { return w->width(); },
    [](const QWidget* w) { return w->parentWidget() ? w->parentWidget()->width() : 0; },
    [](const QWidget* w) { return w->minimumWidth(); },
    [](QWidget* w, int v) { w->move(v, w->y()); },
    [](QWidget* w, int v) { w->resize(v, w->height()); },
};
constexpr Axis kVertical{
    [](const QWidget* w) { return w->y(); },
    [](const QWidget* w) { return w->height(); },
    [](const QWidget* w) { return w->parentWidget() ? w->parentWidget()->height() : 0; },
    [](const QWidget* w) { return w->minimumHeight(); },
    [](QWidget* w, int v) { w->move(w->x(), v); },
    [](QWidget* w, int v) { w->resize(w->width(), v); },
};

void place(const Axis& axis, const QWidget* previous, QWidget* control, int gap,
           std::uint8_t flags) {
    if (previous == nullptr || control == nullptr) {
        return;
    }
    const int start = axis.start(previous);
    int target = 0;
    if (previous->isHidden() && (flags & kPlaceCollapseHidden) != 0) {
        target = start;
    } else if (axis.start(control) >= start || (flags & kPlaceAlwaysAfter) != 0) {
        target = start + axis.extent(previous) + gap;
    } else {
        target = start - axis.extent(control) - gap;
    }
    if (axis.start(control) != target) {
        axis.moveTo(control, target);
    }
}

void fitToParent(const Axis& axis, QWidget* w, int margin, std::uint8_t flags) {
    if (w == nullptr || w->parentWidget() == nullptr) {
        return;
    }
    const int size = axis.parentExtent(w) - std::max(axis.start(w), 0) - margin;
    if (size <= 0 || size == axis.extent(w)) {
        return;
    }
    axis.resizeTo(w, size);
    const int minimum = axis.minimum(w);
    if ((flags & kPlaceAlwaysAfter) != 0 && minimum > 0) {
        w->setVisible(size >= minimum);
    }
}

template <class Place> void chain(std::initializer_list<QWidget*> controls, Place placeNext) {
    const QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (control == nullptr) {
            return;
        }
        if (previous != nullptr) {
            placeNext(previous, control);
        }
        previous = control;
    }
}

} // namespace

void AddCodedItem(QComboBox* list, const QString& text, int code) {
    if (list != nullptr && code != kNoCode) {
        list->addItem(text, code);
    }
}

bool IsValidIndex(const QComboBox* list, int index) {
    return list != nullptr && index >= 0 && index < list->count();
}

int ItemCode(const QComboBox* list, int index, int defaultCode) {
    if (!IsValidIndex(list, index)) {
        return 0;
    }
    bool ok = false;
    const int code = list->itemData(index).toInt(&ok);
    return (!ok || code == kNoCode) ? defaultCode : code;
}

int SelectedCode(const QComboBox* list, int defaultCode) {
    return list == nullptr ? defaultCode : ItemCode(list, list->currentIndex(), defaultCode);
}

int IndexOfCode(const QComboBox* list, int code) {
    if (list == nullptr || list->count() == 0 || code == kNoCode) {
        return -1;
    }
    return list->findData(code);
}

QString ItemText(const QComboBox* list, int index, const QString& defaultText) {
    return IsValidIndex(list, index) ? list->itemText(index) : defaultText;
}

QString TextOfCode(const QComboBox* list, int code, const QString& defaultText) {
    return ItemText(list, IndexOfCode(list, code), defaultText);
}

void SetItemText(QComboBox* list, int index, const QString& text) {
    if (IsValidIndex(list, index)) {
        list->setItemText(index, text);
    }
}

void SetTextOfCode(QComboBox* list, int code, const QString& text) {
    if (list == nullptr) {
        return;
    }
    const int selected = list->currentIndex();
    SetItemText(list, IndexOfCode(list, code), text);
    SelectIndex(list, selected);
}

void SelectIndex(QComboBox* list, int index) {
    if (IsValidIndex(list, index)) {
        list->setCurrentIndex(index);
    }
}

void SelectCode(QComboBox* list, int code) {
    SelectIndex(list, IndexOfCode(list, code));
}

void SelectInAllLists(QWidget* container, bool recursive, int index) {
    if (container == nullptr) {
        return;
    }
    const auto options = recursive ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly;
    for (QComboBox* list : container->findChildren<QComboBox*>(QString(), options)) {
        SelectIndex(list, index);
    }
}

bool ShowAsReadOnly(QLineEdit* edit) {
    if (edit == nullptr || edit->isReadOnly()) {
        return false;
    }
    edit->setFrame(false);
    edit->setCursor(Qt::ArrowCursor);
    edit->setEnabled(false);
    if (const QWidget* parent = edit->parentWidget()) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
        edit->setPalette(palette);
    }
    edit->setReadOnly(true);
    edit->setToolTip(QString());
    edit->setFocusPolicy(Qt::NoFocus);
    return true;
}

void SetTextOfAllEdits(QWidget* panel, const QString& text) {
    if (panel == nullptr) {
        return;
    }
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        edit->setText(text);
    }
}

void ShowListImage(QLabel* image, const QList<QPixmap>& images, int n) {
    if (image != nullptr && n >= 0 && n < images.size()) {
        image->clear();
        image->setPixmap(images[n]);
    }
}

void FitHeightToContent(QWidget* panel, std::uint8_t margin) {
    if (panel == nullptr) {
        return;
    }
    int bottom = 0;
    for (const QWidget* child :
         panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) {
            bottom = std::max(bottom, child->y() + child->height());
        }
    }
    if (bottom > 0) {
        panel->resize(panel->width(), bottom + margin);
    }
}

void FitHeightWithFrame(QWidget* panel, std::uint8_t margin, QFrame* frame) {
    if (panel == nullptr || frame == nullptr) {
        return;
    }
    frame->hide();
    FitHeightToContent(panel, margin);
    frame->resize(frame->width(), panel->height());
    frame->show();
}

void FitWidthToParent(QWidget* panel, std::uint8_t margin, std::uint8_t flags) {
    fitToParent(kHorizontal, panel, margin, flags);
}

void FitHeightToParent(QWidget* image, std::uint8_t margin, std::uint8_t flags) {
    fitToParent(kVertical, image, margin, flags);
}

void PlaceBeside(const QWidget* previous, QWidget* control, std::uint8_t gap, std::uint8_t flags) {
    place(kHorizontal, previous, control, gap, flags);
}

void PlaceBelow(const QWidget* previous, QWidget* control, std::uint8_t gap, std::uint8_t flags) {
    place(kVertical, previous, control, gap, flags);
}

void PlaceInFlow(const QWidget* previous, QWidget* control, std::uint8_t gap, std::uint8_t flags,
                 std::uint8_t lineGap) {
    if (previous == nullptr || control == nullptr ||
        previous->parentWidget() != control->parentWidget()) {
        return;
    }
    control->move(control->x(), previous->y());
    PlaceBeside(previous, control, gap, flags);
    const QWidget* parent = control->parentWidget();
    if (parent != nullptr && control->x() + control->width() > parent->width()) {
        control->move(gap, control->y());
        PlaceBelow(previous, control, lineGap, flags);
    }
}

void ChainBeside(std::initializer_list<QWidget*> controls, std::uint8_t gap, std::uint8_t flags) {
    chain(controls, [&](const QWidget* p, QWidget* c) { PlaceBeside(p, c, gap, flags); });
}

void ChainBelow(std::initializer_list<QWidget*> controls, std::uint8_t gap, std::uint8_t flags) {
    chain(controls, [&](const QWidget* p, QWidget* c) { PlaceBelow(p, c, gap, flags); });
}

void ChainInFlow(std::initializer_list<QWidget*> controls, std::uint8_t gap, std::uint8_t flags,
                 std::uint8_t lineGap) {
    chain(controls, [&](const QWidget* p, QWidget* c) { PlaceInFlow(p, c, gap, flags, lineGap); });
}
