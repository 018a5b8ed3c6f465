/*
 * Draws the start-up splash as a parentless top-level window centred on the primary screen. Every
 * paint redraws a vertical gradient, the title, a subtitle and the version line; a mouse press
 * hides it.
 */
#include "Loadscr.h"

#include "ProgramNames.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TLoading::TLoading(const QString& version)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mVersion(version) {
    setObjectName(QStringLiteral("Loading"));
    setWindowTitle(ProgramTitle);
    setFixedSize(513, 340);
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Moving by the screen centre minus the rect centre puts the window's middle on the
        // screen's middle.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TLoading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1.0, QColor(0x2e, 0x8b, 0x57));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSizeF(26);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 90, width(), 60), Qt::AlignCenter, ProgramTitle);
    QFont sub = font();
    sub.setPointSizeF(11);
    p.setFont(sub);
    p.drawText(QRect(0, 150, width(), 50), Qt::AlignCenter,
               QStringLiteral("Energy savings estimator for variable frequency drives"));
    // The 16-pixel cut from the width keeps right-aligned text off the edge.
    p.drawText(QRect(0, 280, width() - 16, 40), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version ") + mVersion + QStringLiteral("   Loading..."));
}

// Hiding leaves the widget alive, so it can be shown again.
void TLoading::mousePressEvent(QMouseEvent*) {
    hide();
}
