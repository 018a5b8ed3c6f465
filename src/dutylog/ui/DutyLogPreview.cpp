#include "DutyLogPreview.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

DutyLogPreview::DutyLogPreview(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Duty cycle preview"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void DutyLogPreview::clear(const QString& hint) {
    mAnalysis.reset();
    mHint = hint;
    setAccessibleDescription(hint);
    update();
}

void DutyLogPreview::showAnalysis(const DutyLogAnalysis& analysis) {
    mAnalysis = analysis;
    mHint.clear();
    // A screen reader hears the rows the bars show.
    QStringList rows;
    for (const DutyLogRow& row : analysis.rows) {
        rows << QStringLiteral("%1 %: %2 % of the time").arg(row.flow).arg(row.time);
    }
    setAccessibleDescription(rows.join(QStringLiteral("; ")));
    update();
}

QSize DutyLogPreview::sizeHint() const {
    return {fontMetrics().horizontalAdvance(QLatin1Char('0')) * 60, fontMetrics().height() * 14};
}

QSize DutyLogPreview::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40, fontMetrics().height() * 10};
}

void DutyLogPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm = fontMetrics();
    const QPalette& pal = palette();
    // Room for the time labels above the bars and the flow axis below.
    const QRect plot =
        rect().adjusted(fm.horizontalAdvance(QStringLiteral("100 %")), fm.height() * 2,
                        -fm.horizontalAdvance(QStringLiteral("100 %")), -fm.height() * 2);
    p.setPen(pal.color(QPalette::Mid));
    p.drawRect(plot);
    if (!mAnalysis || plot.width() < 20 || plot.height() < 20) {
        p.setPen(pal.color(QPalette::Text));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, mHint);
        return;
    }
    const DutyLogAnalysis& a = *mAnalysis;
    // The 10 % and 100 % bars stand whole inside the frame.
    const int barWidth = std::max(3, plot.width() / 16);
    const int inset = barWidth / 2 + 1;
    const auto xOf = [&plot, inset](double flow) {
        return plot.left() + inset + static_cast<int>(flow / 100.0 * (plot.width() - 2 * inset));
    };

    // The readings by flow, scaled to the plot's height.
    const int most = std::max(1, *std::max_element(a.histogram.begin(), a.histogram.end()));
    QColor shade = pal.color(QPalette::Highlight);
    shade.setAlpha(60);
    for (int bin = 0; bin < DutyLogHistogramBins; ++bin) {
        const int count = a.histogram[static_cast<std::size_t>(bin)];
        if (count == 0) {
            continue;
        }
        const int height = std::max(1, count * plot.height() / most);
        const int left = xOf(bin * 100.0 / DutyLogHistogramBins);
        const int right = xOf((bin + 1) * 100.0 / DutyLogHistogramBins);
        p.fillRect(QRect(left, plot.bottom() - height + 1, std::max(1, right - left), height),
                   shade);
    }

    // The rows' time shares over it, each at its flow, the tallest reaching the top.
    int tallest = 1;
    for (const DutyLogRow& row : a.rows) {
        tallest = std::max(tallest, row.time);
    }
    p.setPen(pal.color(QPalette::Text));
    for (const DutyLogRow& row : a.rows) {
        const int x = xOf(row.flow);
        const int height = row.time * (plot.height() - fm.height()) / tallest;
        const QRect bar(x - barWidth / 2, plot.bottom() - height + 1, barWidth, height);
        if (height > 0) {
            p.fillRect(bar, pal.color(QPalette::Highlight));
        }
        p.drawText(QRect(bar.left() - barWidth, bar.top() - fm.height(), barWidth * 3, fm.height()),
                   Qt::AlignCenter, QStringLiteral("%1 %").arg(row.time));
    }

    // The flow axis.
    for (int flow = 0; flow <= 100; flow += 10) {
        const int x = xOf(flow);
        p.drawLine(x, plot.bottom(), x, plot.bottom() + 3);
        p.drawText(QRect(x - fm.horizontalAdvance(QStringLiteral("1000")) / 2, plot.bottom() + 3,
                         fm.horizontalAdvance(QStringLiteral("1000")), fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(flow));
    }
    p.drawText(QRect(plot.left(), plot.bottom() + 3 + fm.height(), plot.width(), fm.height()),
               Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Flow (%): bars, time at each row; shade, readings by flow"));
}
