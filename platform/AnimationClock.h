#pragma once
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class AnimationTimer;

// The one clock behind every animation: the fades, the panel and palette slides and the split
// close. The design's "1 ms" timers stepped once per system tick, about every 15 ms, on the
// platform it was drawn for; that pace is what makes the slides and fades visible, so in the
// program no animation timer steps more often than every kMinimumStepMs.
//
// In tests the clock is manual: time stands still until the test advances it, and the timers
// then fire in the order of their due times, so the animations keep their relative paces (the
// split close still runs 67 ticks before the program's end) without any real waiting.
class AnimationClock {
public:
    enum class Mode { Real, Manual };
    static constexpr int kMinimumStepMs = 15;

    explicit AnimationClock(Mode mode = Mode::Real) : m_mode(mode) {}
    AnimationClock(const AnimationClock&) = delete;
    AnimationClock& operator=(const AnimationClock&) = delete;
    ~AnimationClock();

    Mode ClockMode() const { return m_mode; }
    // The interval a timer asking for `requested` milliseconds really steps at.
    static int EffectiveInterval(int requested) { return requested < kMinimumStepMs ? kMinimumStepMs : requested; }

    // Manual mode only. Milliseconds of virtual time since the clock was made.
    int64_t Now() const { return m_now; }
    // Fires, in order, every tick due within the next `ms` milliseconds; returns how many.
    int Advance(int64_t ms);
    // Fires ticks in order until `done` holds or no timer runs; false if neither happened
    // within `maxTicks` ticks.
    bool RunUntil(const std::function<bool()>& done, int maxTicks = 1000000);
    // Runs every animation to its end.
    bool RunUntilIdle(int maxTicks = 1000000) {
        return RunUntil([] { return false; }, maxTicks);
    }
    bool AnyActive() const;

private:
    friend class AnimationTimer;
    void Register(AnimationTimer* timer) { m_timers.push_back(timer); }
    void Unregister(AnimationTimer* timer);
    // The running timer due first (earliest started among equals), or null.
    AnimationTimer* NextDue() const;
    bool FireNext(int64_t until);

    Mode m_mode;
    int64_t m_now = 0;
    uint64_t m_starts = 0;
    std::vector<AnimationTimer*> m_timers;
};

// A timer of the animation clock, with the interface of the design's timers: an interval,
// start, stop, and a tick signal. Starting a running timer starts its interval anew.
class AnimationTimer : public QObject {
    Q_OBJECT
public:
    explicit AnimationTimer(AnimationClock& clock, int intervalMs = 1, QObject* parent = nullptr);
    ~AnimationTimer() override;

    void setInterval(int ms);
    // The interval the design asked for; it steps at AnimationClock::EffectiveInterval of it.
    int interval() const { return m_interval; }
    void start();
    void stop();
    bool isActive() const { return m_active; }

signals:
    void timeout();

private:
    friend class AnimationClock;

    AnimationClock* m_clock;
    int m_interval;
    bool m_active = false;
    int64_t m_due = 0;
    uint64_t m_startOrder = 0;
    QTimer m_real; // Real mode only
};
