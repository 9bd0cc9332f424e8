/*
 * Drives animation timers in one of two ways. In Manual mode the clock keeps virtual time: start()
 * stamps a timer with a due time, and FireNext picks the earliest, moves time to it and emits its
 * tick. In Real mode a timer relays its own QTimer and the due times go unused. Timers register
 * themselves when made and unregister when destroyed; the clock holds plain pointers and owns none
 * of them.
 */
#include "platform/AnimationClock.h"

#include <algorithm>

AnimationClock::~AnimationClock() {
    // Timers that outlive their clock must not reach back into it.
    for (AnimationTimer* timer : m_timers)
        timer->m_clock = nullptr;
}

void AnimationClock::Unregister(AnimationTimer* timer) {
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

bool AnimationClock::AnyActive() const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [](const AnimationTimer* t) { return t->m_active; });
}

AnimationTimer* AnimationClock::NextDue() const {
    AnimationTimer* next = nullptr;
    for (AnimationTimer* t : m_timers) {
        if (!t->m_active)
            continue;
        // A tick leaves the start order alone, so two 15 ms timers started at the same moment keep
        // ticking in the order they were started.
        if (!next || t->m_due < next->m_due ||
            (t->m_due == next->m_due && t->m_startOrder < next->m_startOrder))
            next = t;
    }
    return next;
}

bool AnimationClock::FireNext(int64_t until) {
    AnimationTimer* timer = NextDue();
    if (!timer || timer->m_due > until)
        return false;
    m_now = timer->m_due;
    // The next due time is set before the tick: the handler may stop, restart or even delete
    // the timer.
    timer->m_due = m_now + EffectiveInterval(timer->m_interval);
    // The timer must not be touched after this, as its handler may have deleted it.
    emit timer->timeout();
    return true;
}

int AnimationClock::Advance(int64_t ms) {
    Q_ASSERT(m_mode == Mode::Manual);
    const int64_t until = m_now + ms;
    int ticks = 0;
    while (FireNext(until))
        ++ticks;
    // Time ends at the full span, not at the last tick: a 1 ms timer started at 0 ticks at 15 and
    // 30 under Advance(40), and its next tick is due at 45.
    m_now = until;
    return ticks;
}

bool AnimationClock::RunUntil(const std::function<bool()>& done, int maxTicks) {
    Q_ASSERT(m_mode == Mode::Manual);
    for (int i = 0; i < maxTicks; ++i) {
        if (done())
            return true;
        if (!FireNext(INT64_MAX))
            return !AnyActive();
    }
    return done();
}

AnimationTimer::AnimationTimer(AnimationClock& clock, int intervalMs, QObject* parent)
    : QObject(parent), m_clock(&clock), m_interval(intervalMs) {
    clock.Register(this);
    if (clock.ClockMode() == AnimationClock::Mode::Real) {
        // A precise timer never fires before its time, so an animation is never quicker than
        // its steps add up to.
        m_real.setTimerType(Qt::PreciseTimer);
        m_real.setInterval(AnimationClock::EffectiveInterval(intervalMs));
        connect(&m_real, &QTimer::timeout, this, &AnimationTimer::timeout);
    }
}

AnimationTimer::~AnimationTimer() {
    if (m_clock)
        m_clock->Unregister(this);
}

// In Manual mode a due time already set stays; the new interval counts from the next tick or
// start.
void AnimationTimer::setInterval(int ms) {
    m_interval = ms;
    m_real.setInterval(AnimationClock::EffectiveInterval(ms));
}

void AnimationTimer::start() {
    m_active = true;
    if (!m_clock)
        return;
    if (m_clock->ClockMode() == AnimationClock::Mode::Real) {
        m_real.start();
        return;
    }
    m_due = m_clock->Now() + AnimationClock::EffectiveInterval(m_interval);
    m_startOrder = ++m_clock->m_starts;
}

void AnimationTimer::stop() {
    m_active = false;
    m_real.stop();
}
