#pragma once
// Coded lists, read-only fields and the placement of controls, shared by every window.
// Every operation does nothing (or gives its neutral result) when a control is missing.

#include <QString>

#include <cstdint>
#include <initializer_list>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPixmap;
class QWidget;
template <typename T> class QList;

// --- Coded lists: items carry an integer code beside their text; -1 is never a code ---

void AddCodedItem(QComboBox* list, const QString& text, int code);
bool IsValidIndex(const QComboBox* list, int index);
// 0 for an index that is not valid; defaultCode when the item's code is -1.
int ItemCode(const QComboBox* list, int index, int defaultCode);
int SelectedCode(const QComboBox* list, int defaultCode);
// -1 when the list is empty, the code is -1 or no item has it.
int IndexOfCode(const QComboBox* list, int code);
QString ItemText(const QComboBox* list, int index, const QString& defaultText);
QString TextOfCode(const QComboBox* list, int code, const QString& defaultText);
void SetItemText(QComboBox* list, int index, const QString& text);
// Renames the item with the code and selects again what was selected before.
void SetTextOfCode(QComboBox* list, int code, const QString& text);
// Selection changes only for a valid index / a code some item has.
void SelectIndex(QComboBox* list, int index);
void SelectCode(QComboBox* list, int code);
// SelectIndex on every drop-down list directly in container, or at any depth.
void SelectInAllLists(QWidget* container, bool recursive, int index);

// --- Fields and pictures ---

// The flat read-only look: no frame, arrow cursor, disabled, the parent's colour, no hint,
// no tab stop. False, changing nothing, when the field is read-only already.
bool ShowAsReadOnly(QLineEdit* edit);
// Every single-line edit field directly in the panel gets the text.
void SetTextOfAllEdits(QWidget* panel, const QString& text);
// Shows picture n of images in image; nothing for an index outside the list.
void ShowListImage(QLabel* image, const QList<QPixmap>& images, int n);

// --- Sizing and placement (for controls placed by position, not by a layout) ---

inline constexpr std::uint8_t kPlaceAlwaysAfter = 2;    // also: fitting hides below the minimum
inline constexpr std::uint8_t kPlaceCollapseHidden = 4; // a hidden control leaves no gap

void FitHeightToContent(QWidget* panel, std::uint8_t margin);
void FitHeightWithFrame(QWidget* panel, std::uint8_t margin, QFrame* frame);
void FitWidthToParent(QWidget* panel, std::uint8_t margin, std::uint8_t flags);
void FitHeightToParent(QWidget* image, std::uint8_t margin, std::uint8_t flags);
void PlaceBeside(const QWidget* previous, QWidget* control, std::uint8_t gap, std::uint8_t flags);
void PlaceBelow(const QWidget* previous, QWidget* control, std::uint8_t gap, std::uint8_t flags);
void PlaceInFlow(const QWidget* previous, QWidget* control, std::uint8_t gap, std::uint8_t flags,
                 std::uint8_t lineGap);
// The matching placement for each pair of neighbours, stopping at the first missing control.
void ChainBeside(std::initializer_list<QWidget*> controls, std::uint8_t gap, std::uint8_t flags);
void ChainBelow(std::initializer_list<QWidget*> controls, std::uint8_t gap, std::uint8_t flags);
void ChainInFlow(std::initializer_list<QWidget*> controls, std::uint8_t gap, std::uint8_t flags,
                 std::uint8_t lineGap);
