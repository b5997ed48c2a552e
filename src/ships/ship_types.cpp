/*
 * Lists for the scene loader which members of the ship components a scene may set, under which
 * names, and the one operation that bindings may call. The strings are the contract with the scene
 * data, while the member pointers can follow a rename in the code.
 */
#include "ships/ship_types.h"

#include "platform/core/type_builder.h"
#include "ships/boat_controller.h"
#include "ships/boyancy.h"
#include "ships/reset_value.h"

namespace game {

void registerShipTypes() {
    static bool done = false;
    // The flag lives as long as the process, so a second call registers nothing again.
    if (done)
        return;
    done = true;

    sw::registerType<BoatController>("BoatController")
        .field("m_motors", &BoatController::m_motors)
        .field("m_enableAudio", &BoatController::m_enableAudio)
        .field("m_logThrust", &BoatController::m_logThrust)
        .field("m_boatAudioSource", &BoatController::m_boatAudioSource)
        .field("m_boatAudioMinPitch", &BoatController::m_boatAudioMinPitch)
        .field("m_boatAudioMaxPitch", &BoatController::m_boatAudioMaxPitch)
        .field("m_FinalSpeed", &BoatController::m_FinalSpeed)
        .field("m_InertiaFactor", &BoatController::m_InertiaFactor)
        .field("m_turningFactor", &BoatController::m_turningFactor)
        .field("m_accelerationTorqueFactor", &BoatController::m_accelerationTorqueFactor)
        .field("m_turningTorqueFactor", &BoatController::m_turningTorqueFactor);

    // No fields to author: the lever is found through the level controller when the pointer is
    // released.
    sw::registerType<ResetValue>("ResetValue");

    using SinkFromBinding = void (Boyancy::*)(int);
    // Sink is overloaded for bool and int, so its bare address would be ambiguous; the cast picks
    // the int form that bindings call. Working state such as blobs, tick and prevBuoyancy is not
    // listed, and neither is ocean, which the component finds itself when it starts.
    sw::registerType<Boyancy>("Boyancy")
        .field("renderQueue", &Boyancy::renderQueue)
        .field("useFixedUpdate", &Boyancy::useFixedUpdate)
        .field("moreAccurate", &Boyancy::moreAccurate)
        .field("magnitude", &Boyancy::magnitude)
        .field("ypos", &Boyancy::ypos)
        .field("CenterOfMassOffset", &Boyancy::CenterOfMassOffset)
        .field("dampCoeff", &Boyancy::dampCoeff)
        .field("SlicesX", &Boyancy::SlicesX)
        .field("SlicesZ", &Boyancy::SlicesZ)
        .field("interpolation", &Boyancy::interpolation)
        .field("ChoppynessAffectsPosition", &Boyancy::ChoppynessAffectsPosition)
        .field("ChoppynessFactor", &Boyancy::ChoppynessFactor)
        .field("WindAffectsPosition", &Boyancy::WindAffectsPosition)
        .field("WindFactor", &Boyancy::WindFactor)
        .field("xAngleAddsSliding", &Boyancy::xAngleAddsSliding)
        .field("slideFactor", &Boyancy::slideFactor)
        .field("cvisible", &Boyancy::cvisible)
        .field("wvisible", &Boyancy::wvisible)
        .field("svisible", &Boyancy::svisible)
        .field("_renderer", &Boyancy::_renderer)
        .field("sink", &Boyancy::sink)
        .field("sinkForce", &Boyancy::sinkForce)
        .op("Sink", static_cast<SinkFromBinding>(&Boyancy::Sink));
}

}  // namespace game
