// Registers the UI layer's component types (Canvas, RectTransform, Image, Text, Button, Slider,
// SteeringWheel) with the scene loader.
#pragma once

namespace sw {

void registerUiTypes();

}  // namespace sw
