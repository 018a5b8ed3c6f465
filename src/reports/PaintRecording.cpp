/*
 * Records the QPainter calls made on a paint device as a list of steps and replays them on another
 * painter later. PaintRecording is the device; its Engine claims every paint-engine feature, so
 * the painter hands over state changes and primitives as they are, and the Engine appends each one
 * as a single variant Step to the recording's vector. metric reports a 100000-pixel square surface
 * at the screen's logical resolution, so text is laid out at that resolution. play replays the
 * steps in order between save and restore, putting each recorded transform on top of the painter's
 * own and rescaling text fonts to the target device's resolution.
 */
#include "PaintRecording.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QScreen>
#include <QTextItem>

#include <variant>

namespace {

// Each struct below is one recorded call, holding the arguments play needs to repeat it.
struct SetTransform {
    QTransform transform;
};
struct SetPen {
    QPen pen;
};
struct SetBrush {
    QBrush brush;
};
struct SetBrushOrigin {
    QPointF origin;
};
struct SetBackground {
    Qt::BGMode mode;
    QBrush brush;
};
struct SetClipping {
    bool enabled;
};
// The operation is kept with the region, so an intersect or replace is repeated as recorded.
struct SetClipRegion {
    QRegion region;
    Qt::ClipOperation operation;
};
struct SetClipPath {
    QPainterPath path;
    Qt::ClipOperation operation;
};
struct SetHints {
    QPainter::RenderHints hints;
};
struct SetComposition {
    QPainter::CompositionMode mode;
};
struct SetOpacity {
    qreal opacity;
};
struct DrawPath {
    QPainterPath path;
};
struct DrawPolygon {
    QPolygonF polygon;
    QPaintEngine::PolygonDrawMode mode;
};
struct DrawText {
    QPointF at;
    QString text;
    QFont font;
};
// Pixmaps are stored as QImage too (see drawPixmap), so play always draws with drawImage.
struct DrawImage {
    QRectF target;
    QImage image;
    QRectF source;
};

// The resolution texts are laid out at when no device is given (the screen's).
double layoutDpi() {
    // Without a primary screen, for example with no GUI, 96 dpi is used.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96;
}

} // namespace

// A step holds exactly one alternative; play visits it to make the matching painter call.
struct PaintRecording::Step {
    std::variant<SetTransform, SetPen, SetBrush, SetBrushOrigin, SetBackground, SetClipping,
                 SetClipRegion, SetClipPath, SetHints, SetComposition, SetOpacity, DrawPath,
                 DrawPolygon, DrawText, DrawImage>
        what;
};

// Records every call; claims every feature, so the painter hands over paths, transforms,
// clips and texts as they are rather than working them out itself.
class PaintRecording::Engine : public QPaintEngine {
public:
    // Keeps only a reference to the recording's step list, so each call is added straight to the
    // PaintRecording that owns this engine.
    explicit Engine(std::vector<Step>& steps)
        : QPaintEngine(QPaintEngine::AllFeatures), mSteps(steps) {}

    // Nothing needs setting up or flushing: every call is stored as it arrives.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // One update can carry several dirty flags; they are recorded in this fixed order, so play
    // applies them in the same order.
    void updateState(const QPaintEngineState& changed) override {
        const DirtyFlags dirty = changed.state();
        // The transform first: a clip is set in the coordinates of the transform with it.
        if (dirty & DirtyTransform)
            add(SetTransform{changed.transform()});
        if (dirty & DirtyPen)
            add(SetPen{changed.pen()});
        if (dirty & DirtyBrush)
            add(SetBrush{changed.brush()});
        if (dirty & DirtyBrushOrigin)
            add(SetBrushOrigin{changed.brushOrigin()});
        if (dirty & (DirtyBackground | DirtyBackgroundMode))
            add(SetBackground{changed.backgroundMode(), changed.backgroundBrush()});
        if (dirty & DirtyClipRegion)
            add(SetClipRegion{changed.clipRegion(), changed.clipOperation()});
        if (dirty & DirtyClipPath)
            add(SetClipPath{changed.clipPath(), changed.clipOperation()});
        if (dirty & DirtyClipEnabled)
            add(SetClipping{changed.isClipEnabled()});
        if (dirty & DirtyHints)
            add(SetHints{changed.renderHints()});
        if (dirty & DirtyCompositionMode)
            add(SetComposition{changed.compositionMode()});
        if (dirty & DirtyOpacity)
            add(SetOpacity{changed.opacity()});
        // Fonts go with each text.
    }

    void drawPath(const QPainterPath& path) override { add(DrawPath{path}); }
    // The points are copied because the painter's array is only valid during the call.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        add(DrawPolygon{QPolygonF(QList<QPointF>(points, points + count)), mode});
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        add(DrawText{at, item.text(), item.font()});
    }
    // Pixmaps belong to the GUI thread; the recording is played on any.
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        // The conversion runs here, at recording time, so playing the recording needs no pixmap.
        add(DrawImage{target, pixmap.toImage(), source});
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        add(DrawImage{target, image, source});
    }

private:
    template <typename T> void add(T step) { mSteps.push_back(Step{std::move(step)}); }
    std::vector<Step>& mSteps;
};

PaintRecording::PaintRecording() : mEngine(std::make_unique<Engine>(mSteps)) {}

PaintRecording::~PaintRecording() = default;

QPaintEngine* PaintRecording::paintEngine() const {
    return mEngine.get();
}

// With a 96 dpi screen, width and height are 100000 px and 100000 * 25.4 / 96 ≈ 26458 mm.
int PaintRecording::metric(PaintDeviceMetric metric) const {
    const int dpi = qRound(layoutDpi());
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        // A large surface, so recorded drawing is never cut off at the edge of the device.
        return 100000;
    case PdmWidthMM:
    case PdmHeightMM:
        return qRound(100000 * 25.4 / dpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The device pixel ratio is 1, so this is just the scale factor itself.
        return int(devicePixelRatioFScale());
    }
    return 0;
}

void PaintRecording::play(QPainter& painter) const {
    painter.save();
    // Recorded transforms are relative to the recording's own coordinates, so each one is combined
    // with this starting transform.
    const QTransform base = painter.worldTransform();
    // A text's font is sized for the device it is drawn on; played on another resolution
    // than the one it was laid out at, it keeps its size in the recording's coordinates.
    const QPaintDevice* device = painter.device();
    // Example: laid out at 96 dpi and played on a 300 dpi device, the scale is 96 / 300 = 0.32.
    // With no device, or a device reporting no resolution, the scale is 1.
    const double fontScale =
        device != nullptr && device->logicalDpiY() > 0 ? layoutDpi() / device->logicalDpiY() : 1;
    for (const Step& step : mSteps) {
        std::visit(
            [&](const auto& s) {
                using T = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<T, SetTransform>) {
                    // QTransform multiplies row vectors, so a point goes through the recorded
                    // transform first and then through base. Example: a recorded translate(10, 0)
                    // under a base of scale 2 sends x to (x + 10) * 2.
                    painter.setWorldTransform(s.transform * base);
                } else if constexpr (std::is_same_v<T, SetPen>) {
                    painter.setPen(s.pen);
                } else if constexpr (std::is_same_v<T, SetBrush>) {
                    painter.setBrush(s.brush);
                } else if constexpr (std::is_same_v<T, SetBrushOrigin>) {
                    painter.setBrushOrigin(s.origin);
                } else if constexpr (std::is_same_v<T, SetBackground>) {
                    painter.setBackgroundMode(s.mode);
                    painter.setBackground(s.brush);
                } else if constexpr (std::is_same_v<T, SetClipping>) {
                    painter.setClipping(s.enabled);
                } else if constexpr (std::is_same_v<T, SetClipRegion>) {
                    painter.setClipRegion(s.region, s.operation);
                } else if constexpr (std::is_same_v<T, SetClipPath>) {
                    painter.setClipPath(s.path, s.operation);
                } else if constexpr (std::is_same_v<T, SetHints>) {
                    // Clears every hint first, so the recorded set replaces the painter's hints
                    // instead of being added to them.
                    painter.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
                    painter.setRenderHints(s.hints, true);
                } else if constexpr (std::is_same_v<T, SetComposition>) {
                    painter.setCompositionMode(s.mode);
                } else if constexpr (std::is_same_v<T, SetOpacity>) {
                    painter.setOpacity(s.opacity);
                } else if constexpr (std::is_same_v<T, DrawPath>) {
                    painter.drawPath(s.path);
                } else if constexpr (std::is_same_v<T, DrawPolygon>) {
                    // Polyline mode draws open lines; winding mode fills with WindingFill, and the
                    // odd-even and convex modes fill with OddEvenFill.
                    if (s.mode == QPaintEngine::PolylineMode)
                        painter.drawPolyline(s.polygon);
                    else
                        painter.drawPolygon(s.polygon, s.mode == QPaintEngine::WindingMode
                                                           ? Qt::WindingFill
                                                           : Qt::OddEvenFill);
                } else if constexpr (std::is_same_v<T, DrawText>) {
                    QFont font = s.font;
                    // Whole, not merged with the painter's font.
                    font.setResolveMask(QFont::AllPropertiesResolved);
                    // A font sized in pixels reports a point size of -1 and is left unscaled. A 10
                    // pt font played at a scale of 0.32 becomes 3.2 pt.
                    if (font.pointSizeF() > 0 && fontScale != 1) {
                        font.setPointSizeF(font.pointSizeF() * fontScale);
                    }
                    painter.setFont(font);
                    painter.drawText(s.at, s.text);
                } else if constexpr (std::is_same_v<T, DrawImage>) {
                    painter.drawImage(s.target, s.image, s.source);
                }
            },
            step.what);
    }
    // Restores the painter's own transform, clip, pen, brush, font and hints, which the replayed
    // steps changed.
    painter.restore();
}
