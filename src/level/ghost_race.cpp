#include "level/ghost_race.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "level/best_run.h"
#include "level/in_game_controller.h"
#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

namespace {

using nlohmann::json;

// A pale, faintly glowing see-through hull reads as a ghost over any sea and sky.
constexpr sw::Vec4 kGhostTint{0.72f, 0.88f, 1.0f, 0.42f};
constexpr sw::Vec3 kGhostGlow{0.10f, 0.16f, 0.22f};
// Closer than this the ghost would sit inside the player's ship; past the second it shows fully.
constexpr float kHiddenWithin = 4.0f;
constexpr float kFullFrom = 10.0f;

// Null when nothing in the entry or below it draws. Templates copied inside the ship are left out:
// what they hold is not known here, and the ships have none.
std::optional<json> seenPart(const json& entry) {
    if (!entry.is_object() || entry.contains("template"))
        return std::nullopt;
    json out = json::object();
    for (const char* key : {"name", "position", "rotation", "scale", "active"})
        if (auto it = entry.find(key); it != entry.end())
            out[key] = *it;
    json components = json::array();
    if (auto it = entry.find("components"); it != entry.end() && it->is_array())
        for (const json& c : *it)
            if (c.is_object() && c.value("type", "") == "MeshRenderer")
                components.push_back(c);
    json children = json::array();
    if (auto it = entry.find("children"); it != entry.end() && it->is_array())
        for (const json& child : *it)
            if (std::optional<json> seen = seenPart(child))
                children.push_back(std::move(*seen));
    if (components.empty() && children.empty())
        return std::nullopt;
    out["components"] = std::move(components);
    out["children"] = std::move(children);
    return out;
}

}  // namespace

sw::TemplateRef ghostTemplate(const sw::Template& ship) {
    std::optional<json> seen = ship.root ? seenPart(*ship.root) : std::nullopt;
    if (!seen)
        return nullptr;
    (*seen)["name"] = "Ghost";
    auto ghost = std::make_shared<sw::Template>();
    ghost->name = ship.name + " ghost";
    ghost->file = ship.file;
    ghost->root = std::make_shared<const json>(std::move(*seen));
    return ghost;
}

float ghostOpacity(float distance) {
    if (!(distance > kHiddenWithin))
        return 0.0f;
    return std::min(1.0f, (distance - kHiddenWithin) / (kFullFrom - kHiddenWithin));
}

void GhostRace::start() {
    if (std::optional<replay::PoseTrack> run =
            bestRun(engine(), engine().store().getInt("CurrentLevel")))
        race(std::move(*run));
}

void GhostRace::race(replay::PoseTrack best) {
    if (best.empty())
        return;
    best_ = std::move(best);
}

// The ship of the best run when the run says which and the level has it, else the player's.
void GhostRace::spawn() {
    const InGameController* controller = InGameController::Instance();
    if (!controller) {
        spawnFailed_ = true;
        return;
    }
    const auto& ships = controller->ShipPrefab;
    int index = best_->ship;
    if (index < 0 || index >= static_cast<int>(ships.size()) || !ships[static_cast<size_t>(index)])
        index = controller->CarIndex;
    sw::TemplateRef source = index >= 0 && index < static_cast<int>(ships.size())
                                 ? ships[static_cast<size_t>(index)]
                                 : nullptr;
    sw::TemplateRef seen = source ? ghostTemplate(*source) : nullptr;
    const replay::PoseSample pose = best_->at(0.0f);
    sw::SceneObject* ghost =
        seen ? engine().instantiate(seen, pose.position, pose.rotation) : nullptr;
    if (!ghost) {
        sw::Log::line("GhostRace: no ship to show the best run with");
        spawnFailed_ = true;
        return;
    }
    ghost_ = ghost;
    for (sw::MeshRenderer* r : ghost->getComponentsInChildren<sw::MeshRenderer>(true)) {
        // A material of its own: the ship's may be shared with the player's ship.
        auto look = std::make_shared<sw::Material>(r->material());
        look->name.clear();
        look->color *= kGhostTint;
        look->emission = sw::Vec4(sw::Vec3(look->emission) + kGhostGlow, 1.0f);
        r->setSharedMaterial(std::move(look));
        renderers_.emplace_back(r);
    }
}

void GhostRace::lateUpdate() {
    const bool wanted = best_ && engine().store().getInt(kHideGhostKey) == 0;
    if (wanted && ghost_.empty() && !spawnFailed_)
        spawn();
    sw::SceneObject* ghost = ghost_.get();
    if (!ghost)
        return;
    if (!wanted) {
        ghost->setActive(false);
        return;
    }
    place();
}

void GhostRace::place() {
    sw::SceneObject& ghost = *ghost_.get();
    const IngameHandler* handler = IngameHandler::Instance();
    const replay::PoseSample pose = best_->at(handler ? handler->timeTaken : 0.0f);
    ghost.transform().setPositionAndRotation(pose.position, pose.rotation);
    if (ship_.empty())
        ship_ = engine().scene().findWithTag("BoatPlayer");
    const sw::SceneObject* ship = ship_.get();
    const float opacity =
        ship ? ghostOpacity(sw::distance(ship->transform().position(), pose.position)) : 1.0f;
    ghost.setActive(opacity > 0.0f);
    for (const sw::Ref<sw::MeshRenderer>& ref : renderers_)
        if (sw::MeshRenderer* r = ref.get())
            r->material().color.a = kGhostTint.a * opacity;
}

}  // namespace game
