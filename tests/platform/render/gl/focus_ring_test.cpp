// The keys' focus on screen: a bright ring just outside the focused control, on a dark screen and
// on a light one, gone again once a pointer goes down.
#include "platform/input/input.h"
#include "platform/render/gl/gl_test_support.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_service.h"

namespace sw::test {
namespace {

class FocusRingTest : public GlTest {};

TEST_F(FocusRingTest, ARingJustOutsideTheFocusedControlReadsOnDarkAndLight) {
    for (Vec4 backdrop : {Vec4(0.04f, 0.18f, 0.31f, 1.0f), Vec4(0.95f, 0.95f, 0.95f, 1.0f)}) {
        SCOPED_TRACE(backdrop.r);
        freshScene();
        SceneObject& root = canvas();
        // Two pixels a canvas unit, so that the ring is a few pixels wide on this small screen.
        root.getComponent<Canvas>()->setReferenceResolution({kWidth / 2.0f, kHeight / 2.0f});
        element(root, {0, 0}, {2000, 2000}).addComponent<Image>().setColor(backdrop);
        SceneObject& button = element(root, {20, 20}, {60, 30});
        button.addComponent<Image>().setColor({0.2f, 0.55f, 0.34f, 1.0f});
        button.addComponent<Button>();
        const float s = root.getComponent<Canvas>()->scaleFactor();
        // Four canvas units beyond the button's left edge: within the ring, nothing else there.
        const int x = static_cast<int>((20 - 4) * s), y = static_cast<int>(35 * s);

        const Vec3 before = draw("focus-none").at(x, y);
        engine->service<Input>().keyEvent("down", true);
        const Vec3 ring = draw("focus-ring").at(x, y);
        EXPECT_LT(glm::distance(before, Vec3(backdrop)), 0.05f);
        EXPECT_GT(glm::distance(ring, Vec3(backdrop)), 0.4f) << "stands out from the screen";
        EXPECT_GT(ring.r, 0.8f);
        EXPECT_GT(ring.g, 0.7f);

        engine->service<UiService>().pointerDown({5, 5});
        EXPECT_LT(glm::distance(draw("focus-hidden").at(x, y), Vec3(backdrop)), 0.05f);
        engine->service<UiService>().pointerUp({5, 5});
    }
}

}  // namespace
}  // namespace sw::test
