#pragma once
// The results of an opened project as JSON, for scripts: every system of the project and
// the project totals, with full-precision numbers. Paybacks of +infinity are the text
// "Never", as users read them. Laid out as an indented QJsonDocument, keys in order.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

struct DisplayContext;
class TQfnEnergyProjectAnalysis;

// The flow-control names follow the context's custom curve titles and switches. The text
// goes to out in pieces as it is written (UTF-8).
void writeResultsJson(const TQfnEnergyProjectAnalysis& project, const QString& projectName,
                      const DisplayContext& context,
                      const std::function<void(std::string_view text)>& out);
// The same as one text.
QByteArray resultsJson(const TQfnEnergyProjectAnalysis& project, const QString& projectName,
                       const DisplayContext& context);
