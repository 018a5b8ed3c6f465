#pragma once
// The report as one HTML file: the pages one below the other at their paper size, every item
// placed in millimetres as on paper, every text escaped, the pictures as files in a folder
// beside the page with relative links.

#include "ReportDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ReportPainter;

struct ReportHtmlPicture {
    QString fileName; // inside the picture folder, e.g. "picture1.svg"
    QByteArray bytes;
};

struct ReportHtmlDocument {
    QByteArray html; // UTF-8
    std::vector<ReportHtmlPicture> pictures;
};

// pictureFolder is the folder's name as the HTML file's links use it ("Plant A_files"); each
// picture file is written once however many pages show it. onPage is asked before each page
// and may cancel with false (std::nullopt).
std::optional<ReportHtmlDocument> reportHtml(const PreparedReport& report, ReportPainter& painter,
                                             const QString& pictureFolder,
                                             const std::function<bool(int page)>& onPage = {});

// The folder an HTML export at path puts its pictures in: "<base>_files" beside it.
QString reportHtmlPictureFolder(const QString& path);
// The picture files reportHtml gives the report, in order, told without drawing anything: a
// picture is numbered as it first appears, with its own extension for what browsers show
// (SVG, PNG, JPG, GIF), else as a PNG; a chart is an SVG picture. A file that is no picture
// is left out.
QStringList reportHtmlPictureFiles(const PreparedReport& report);

// Text for HTML content and attribute values: & < > " and ' escaped.
QString htmlEscaped(const QString& text);
