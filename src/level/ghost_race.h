// The ghost of the level's best run: a see-through copy of the ship that run sailed, following its
// recorded path on the attempt's clock (the countdown's time taken, which the best time is
// measured on too). It is only seen: it has no body, collider, trigger, sound, wake, tag or radar
// marker, so the attempt plays out the same with it or without. The settings hide it
// ("HideGhost"); it also fades out where it would sit inside the player's ship.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/render/renderer.h"
#include "replay/pose_track.h"

namespace game {

// The store key that hides the ghost; unset, the ghost shows.
inline constexpr const char* kHideGhostKey = "HideGhost";

// A copy of a ship template with only what is seen of it: its mesh renderers and the objects
// that place them, without tags, other components, or objects that draw nothing.
sw::TemplateRef ghostTemplate(const sw::Template& ship);

// How opaque the ghost is at `distance` metres from the player's ship: not at all where the two
// would overlap, fully beyond a ship's length.
float ghostOpacity(float distance);

class GhostRace : public sw::Component {
public:
    // The run to race against, from the attempt's start; the level gives it its best one.
    void race(replay::PoseTrack best);
    // The run raced against, or null when the level has no best run.
    const replay::PoseTrack* best() const { return best_ ? &*best_ : nullptr; }
    // The ghost's object while there is one.
    sw::SceneObject* ghost() const { return ghost_.get(); }

    void start() override;
    // After the frame's updates, so that the ghost stands where its run was at this frame's time.
    void lateUpdate() override;

private:
    void spawn();
    void place();

    std::optional<replay::PoseTrack> best_;
    sw::Ref<sw::SceneObject> ghost_;
    std::vector<sw::Ref<sw::MeshRenderer>> renderers_;  // the ghost's, each with its own material
    bool spawnFailed_ = false;
    sw::Ref<sw::SceneObject> ship_;
};

}  // namespace game
