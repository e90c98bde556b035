/*
 * Keeps the last three positions with their times and takes the velocity from the oldest and the
 * newest. update() only collects samples; value() and extrapolate() read what smooth() or end()
 * last computed.
 */
#include "Sceneview/Events/Velocity.h"

#include "Trellis/Environment.h"

namespace zoEV {

namespace {

constexpr size_t kMaxSamples = 3;
// A release repeats the last position at once. Only after this long does that mean a stop.
constexpr double kStandstillTime = 0.1; // s

} // namespace

Velocity::Velocity(double deceleration) : m_deceleration(zoSupport::getDisplayDPI() * deceleration)
{}

void Velocity::start(const Point& position, double time)
{
    m_samples = {hyLinear::Point(position.asPoint2(), time)};
    m_velocity = {};
}

void Velocity::update(const Point& position, double time)
{
    const hyLinear::Point& newest = m_samples.back();
    if (position.asPoint2() == hyLinear::Point2(newest) && time - newest.z < kStandstillTime)
        return;
    m_samples.emplace_back(position.asPoint2(), time);
    if (m_samples.size() > kMaxSamples)
        m_samples.erase(m_samples.begin());
}

void Velocity::end(const Point& position, double time)
{
    update(position, time);
    smooth();
}

void Velocity::smooth()
{
    // The difference holds the distance in x and y and the duration in z.
    m_velocity = m_samples.back() - m_samples.front();
}

double Velocity::value() const
{
    const double duration = m_velocity.z;
    // A single sample has no duration, so the speed is 0 instead of a division by zero.
    return std::abs(duration) < hyLinear::epsilonTol
               ? 0
               : hyLinear::Vector2(m_velocity).length() / duration;
}

void Velocity::extrapolate(double& time, hyLinear::Point2& point) const
{
    hyLinear::Vector2 direction(m_velocity);
    time = direction.normalize() ? value() / m_deceleration : 0;
    // Braking from 1000 pixels/s at 2000 pixels/s^2 takes 0.5 s and covers 2000 * 0.5 * 0.25 = 250
    // pixels.
    point = hyLinear::Point2(m_samples.back()) + direction * (m_deceleration * 0.5 * time * time);
}

} // namespace zoEV
