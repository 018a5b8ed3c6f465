#pragma once
// A report template read from JSON: pages with their paper size and margins, and the named
// objects of each page in print order. Named styles keep a template short: an object (or a
// style) names a style and overrides only what differs.
//
//   { "name": "Report", "description": "...", "dataSet": "ArrayDS",
//     "styles": { "body": { "font": { "size": 9 } },
//                 "amount": { "style": "body", "align": "right" } },
//     "pages": [ { "name": "Page1", "size": [215.9, 279.4], "margins": [10, 10, 10, 10],
//                  "titlePage": true,
//                  "objects": [ { "kind": "memo", "name": "X", "rect": [10, 10, 50, 5],
//                                 "style": "amount", "text": "[ArrayDS.\"Field\"]" } ] } ] }
//
// Object keys: kind (memo, picture, line, frame, shape), name, rect [x, y, width, height] in
// millimetres from the paper's top-left corner, visible, style; memo: text, font {family,
// size, bold, italic, underline}, align (words left, right, hcenter, justify, top, bottom,
// vcenter, center), color, wrap; picture: picture (a file or ":/" resource); all: pen (width
// in mm), penColor, fill. An unknown key is an error, so a misspelt key is never ignored.

#include "ReportDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The energy savings report compiled into the program.
inline constexpr auto EnergyReportTemplatePath = ":/reports/EnergyReport.json";

// The template of the JSON text; std::nullopt with the reason in error when it is malformed.
std::optional<ReportTemplate> parseReportTemplate(const QByteArray& json, QString* error = nullptr);
// The same for a file or a ":/" resource.
std::optional<ReportTemplate> loadReportTemplate(const QString& path, QString* error = nullptr);
// The energy savings report of EnergyReportTemplatePath.
std::optional<ReportTemplate> loadEnergyReportTemplate(QString* error = nullptr);
