#pragma once
// The report as an RTF document for word processors: one page of the document for each report
// page, texts in frames placed on the page as on paper (font, size, bold, italic, underline,
// colour, alignment), pictures as PNG in frames, lines, frames and filled boxes as drawing
// shapes. Every text is escaped, characters beyond ASCII as Unicode escapes.

#include "ReportDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class ReportPainter;

// The document; onPage is asked before each page and may cancel with false (std::nullopt).
std::optional<QByteArray> reportRtf(const PreparedReport& report, ReportPainter& painter,
                                    const std::function<bool(int page)>& onPage = {});

// Text as RTF content: \ { } escaped, line breaks as \line, tabs as \tab, other control
// characters dropped, everything beyond ASCII as \uN? (UTF-16 units, signed).
QByteArray rtfEscaped(const QString& text);
