#pragma once
// Painting kept in memory to be played back later into any painter, on any thread: what a
// streamed PDF needs of a chart, which only the GUI thread can draw. Like QPicture, without
// writing every call into a checksummed byte stream and reading it back.
//
// Texts stay texts: each is played back with its font, sized as it was laid out whatever
// the resolution of the device played on.

#include <QPaintDevice>

#include <memory>
#include <vector>

class QPainter;
class QPaintEngine;

class PaintRecording : public QPaintDevice {
public:
    PaintRecording();
    ~PaintRecording() override;
    PaintRecording(const PaintRecording&) = delete;
    PaintRecording& operator=(const PaintRecording&) = delete;

    // Replays what was painted, in the painter's current coordinates.
    void play(QPainter& painter) const;

    // One painter call or state change; see PaintRecording.cpp.
    struct Step;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::vector<Step> mSteps;
    std::unique_ptr<Engine> mEngine;
};
