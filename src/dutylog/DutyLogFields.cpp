#include "DutyLogFields.h"

#include "QfnShared.h"

#include <cmath>
#include <limits>

namespace {

std::optional<double> number(const QString& text) {
    const double value = ParseReal(text, 0, std::numeric_limits<double>::quiet_NaN());
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

DutyLogFieldChoices readDutyLogFields(const DutyLogFields& fields) {
    DutyLogFieldChoices read;
    DutyLogChoices& c = read.choices;
    c.kind = fields.kind;
    if (fields.kind == DutyLogKind::Flow) {
        const auto full = number(fields.fullFlow);
        if (!full || *full <= 0) {
            read.problem = QStringLiteral("Enter the full flow: the reading that is 100 % flow.");
            return read;
        }
        c.fullFlow = *full;
    }
    if (fields.kind == DutyLogKind::Hz) {
        const auto base = number(fields.baseHz);
        if (!base || *base <= 0) {
            read.problem = QStringLiteral("Enter the base frequency: the frequency of full speed.");
            return read;
        }
        c.baseHz = *base;
    }
    const auto off = number(fields.offBelow);
    if (!off || *off < 0 || *off > 100) {
        read.problem = QStringLiteral("Enter the off limit as a percentage from 0 to 100.");
        return read;
    }
    c.offBelow = *off;
    if (!fields.maxGapMinutes.trimmed().isEmpty()) {
        const auto gap = number(fields.maxGapMinutes);
        if (!gap || *gap <= 0) {
            read.problem = QStringLiteral(
                "Enter the gap limit in minutes above 0, or leave it empty for three usual steps.");
            return read;
        }
        c.maxGapMinutes = *gap;
    }
    return read;
}
