/*
 * Turns held keys into axis values and, once a frame, into movement: Player::update() reads both
 * axes through inputAxis(), which asks the current engine's input service.
 */
#include "ships/player.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace game {

namespace {

float keys(const sw::Input& input, const char* plus, const char* plusAlt, const char* minus,
           const char* minusAlt) {
    float v = 0.0f;
    // A pair counts once: up and W together give 1, not 2, while up and S give 1 - 1 = 0.
    if (input.getKey(plus) || input.getKey(plusAlt))
        v += 1.0f;
    if (input.getKey(minus) || input.getKey(minusAlt))
        v -= 1.0f;
    return v;
}

}  // namespace

float inputAxis(std::string_view name) {
    sw::Engine* engine = sw::Engine::current();
    if (!engine)
        return 0.0f;
    const sw::Input& input = engine->service<sw::Input>();
    if (name == "Vertical")
        return keys(input, "up", "w", "down", "s");
    if (name == "Horizontal")
        return keys(input, "right", "d", "left", "a");
    return 0.0f;
}

void Player::update() {
    const float v = inputAxis("Vertical");
    const float h = inputAxis("Horizontal");
    const float dt = engine().time().deltaTime();
    // The move comes before the turn, so it follows the heading of the previous frame. At full
    // axis and 0.02 s it covers 20 * 0.02 = 0.4 units.
    transform().translate(sw::kForward * (moveSpeed * v * dt), true);
    transform().rotate(sw::Vec3(0.0f, rotationSpeed * h * dt, 0.0f), true);
}

}  // namespace game
