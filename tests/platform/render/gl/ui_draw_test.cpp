// Drawing the UI over the scene: images in their rectangles and colours, scaled with the canvas,
// filled part-way by "_Progress", darkened while pressed; text where its rectangle is; sprites with
// transparent corners; pictures read back the right way up.
#include <stb_image.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/render/gl/gl_test_support.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_service.h"

namespace sw::test {
namespace {

const Vec4 kYellow{1.0f, 0.85f, 0.1f, 1.0f};

bool near(Vec3 a, Vec3 b, float tolerance = 0.04f) {
    return glm::distance(a, b) < tolerance;
}

class UiDrawTest : public GlTest {
protected:
    // The canvas scale on this screen: canvas units are screen pixels times this.
    float scale() { return canvasObject->getComponent<Canvas>()->scaleFactor(); }
    void SetUp() override {
        GlTest::SetUp();
        if (!IsSkipped())
            canvasObject = &canvas();
    }
    SceneObject* canvasObject = nullptr;
};

TEST_F(UiDrawTest, ImagesFillTheirScaledRectangles) {
    SceneObject& o = element(*canvasObject, {100, 100}, {200, 100});
    o.addComponent<Image>().setColor(kYellow);
    Picture p = draw("ui-image");
    const float s = scale();
    Vec3 yellow(kYellow);
    EXPECT_TRUE(near(p.at(int(150 * s), int(150 * s)), yellow));
    EXPECT_TRUE(near(p.at(int(101 * s), int(101 * s)), yellow));
    EXPECT_TRUE(near(p.at(int(298 * s), int(198 * s)), yellow));
    EXPECT_FALSE(near(p.at(int(95 * s), int(150 * s)), yellow));
    EXPECT_FALSE(near(p.at(int(150 * s), int(205 * s)), yellow));
    // Readback is the right way up: the element sits in the lower half of the screen.
    EXPECT_TRUE(near(p.at(int(150 * s), int(150 * s)), yellow));
    EXPECT_FALSE(near(p.at(int(150 * s), kHeight - 1 - int(150 * s)), yellow));
}

TEST_F(UiDrawTest, ProgressFillsFromTheLeft) {
    SceneObject& o = element(*canvasObject, {100, 100}, {400, 100});
    auto& image = o.addComponent<Image>();
    image.setColor(kYellow);
    image.setMaterial("ProgressBar");
    engine->service<MaterialLibrary>().named("ProgressBar")->setFloat("_Progress", 0.25f);
    Picture p = draw("ui-progress");
    const float s = scale();
    Vec3 yellow(kYellow);
    EXPECT_TRUE(near(p.at(int(190 * s), int(150 * s)), yellow));
    EXPECT_FALSE(near(p.at(int(210 * s), int(150 * s)), yellow));
    engine->service<MaterialLibrary>().named("ProgressBar")->setFloat("_Progress", 0.0f);
    EXPECT_FALSE(near(draw("ui-progress-empty").at(int(110 * s), int(150 * s)), yellow));
}

TEST_F(UiDrawTest, PressedButtonsDarkenAndDisabledOnesFade) {
    SceneObject& o = element(*canvasObject, {100, 100}, {200, 100});
    o.addComponent<Image>().setColor({1, 1, 1, 1});
    auto& button = o.addComponent<Button>();
    const float s = scale();
    const Vec2 inside{200 * s, 150 * s};
    Vec3 normal = draw("button-normal").at(int(inside.x), int(inside.y));
    engine->service<UiService>().pointerDown(inside);
    Vec3 pressed = draw("button-pressed").at(int(inside.x), int(inside.y));
    engine->service<UiService>().pointerUp(inside);
    Vec3 released = draw("button-released").at(int(inside.x), int(inside.y));
    button.setInteractable(false);
    Vec3 disabled = draw("button-disabled").at(int(inside.x), int(inside.y));
    EXPECT_TRUE(near(normal, Vec3(1.0f)));
    EXPECT_LT(pressed.r, normal.r - 0.1f);
    EXPECT_TRUE(near(released, normal));
    EXPECT_LT(disabled.r, normal.r - 0.1f);
}

TEST_F(UiDrawTest, TextDrawsInsideItsRectangle) {
    SceneObject& o = element(*canvasObject, {20, 200}, {500, 80});
    auto& text = o.addComponent<Text>();
    text.setText("Reward : 1500 Coins");
    text.setFontSize(36);
    text.setColor({1, 1, 1, 1});
    text.setAlignment(TextAlignment::MiddleLeft);
    Picture p = draw("ui-text");
    const float s = scale();
    int lit = 0, litOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool bright = p.at(x, y).r > 0.8f && p.at(x, y).b > 0.8f;
            bool inside = x >= 20 * s && x < 520 * s && y >= 200 * s && y < 280 * s;
            (inside ? lit : litOutside) += bright ? 1 : 0;
        }
    EXPECT_GT(lit, 100) << "no text drawn";
    EXPECT_EQ(litOutside, 0);
}

TEST_F(UiDrawTest, SpritesKeepTheirShapeAndTint) {
    SceneObject& o = element(*canvasObject, {100, 100}, {200, 200});
    auto& image = o.addComponent<Image>();
    image.setSprite("circle");
    image.setColor({0, 1, 0, 1});
    Picture p = draw("ui-circle");
    const float s = scale();
    EXPECT_TRUE(near(p.at(int(200 * s), int(200 * s)), {0, 1, 0}));   // the middle, tinted
    EXPECT_FALSE(near(p.at(int(103 * s), int(103 * s)), {0, 1, 0}));  // a corner, clear
    // An unknown sprite draws a plain rectangle, with one log line however often it is drawn.
    LogCapture log;
    image.setSprite("no_such_sprite");
    draw("ui-unknown");
    Picture again = draw("ui-unknown");
    EXPECT_TRUE(near(again.at(int(103 * s), int(103 * s)), {0, 1, 0}));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(UiDrawTest, NineSlicedPanelsTintTheirMiddleAndStopAtTheirFill) {
    // A panel's middle is one colour and drawn without its texture when it is drawn larger than
    // it is in the texture; drawn smaller it comes from the texture as the rest does.
    struct Case {
        const char* what;
        Vec2 size;  // canvas units
        float progress;
    };
    const Case cases[] = {
        {"large", {500, 300}, 1.0f},
        {"large, filled half-way", {500, 300}, 0.5f},
        {"smaller than its texture", {60, 60}, 1.0f},
    };
    const Vec4 tint{0.2f, 0.9f, 0.3f, 0.5f};
    const float s = scale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& o = element(*canvasObject, {100, 100}, c.size);
        auto& image = o.addComponent<Image>();
        image.setSprite("panel");
        image.setColor(tint);
        image.setMaterial("PanelFill");
        engine->service<MaterialLibrary>().named("PanelFill")->setFloat("_Progress", c.progress);
        const Picture p = draw("ui-panel-" + std::to_string(&c - cases));
        o.setActive(false);
        const Picture bare = draw("ui-panel-bare");
        // The tint half over what lies beneath.
        auto tinted = [&](int x, int y) { return glm::mix(bare.at(x, y), Vec3(tint), tint.a); };
        const int y = int((100 + c.size.y * 0.5f) * s);
        for (float across : {0.3f, 0.5f, 0.7f}) {
            const int x = int((100 + c.size.x * across) * s);
            if (across < c.progress - 0.05f) {
                EXPECT_TRUE(near(p.at(x, y), tinted(x, y), 0.02f)) << across << " across";
            } else if (across > c.progress + 0.05f) {
                EXPECT_TRUE(near(p.at(x, y), bare.at(x, y), 0.01f)) << across << " across";
            }
        }
        const int beside = int((100 + c.size.x) * s) + 3;
        EXPECT_TRUE(near(p.at(beside, y), bare.at(beside, y), 0.01f)) << "beside the panel";
        engine->scene().destroy(o);
    }
}

TEST_F(UiDrawTest, PicturesSaveAsPng) {
    SceneObject& o = element(*canvasObject, {0, 0}, {100, 100});
    o.addComponent<Image>().setColor(kYellow);
    Picture p = draw("ui-png");
    auto path = std::filesystem::temp_directory_path() / "seaward-render-test" / "picture.png";
    std::string error;
    ASSERT_TRUE(writePng(path, p.width, p.height, p.rgba, error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_TRUE(std::equal(p.rgba.begin(), p.rgba.end(), back));
    stbi_image_free(back);
    // A folder that cannot be made (a file is in the way) gives an error, not a crash.
    std::ofstream(path.parent_path() / "blocker") << "a file";
    EXPECT_FALSE(
        writePng(path.parent_path() / "blocker" / "picture.png", p.width, p.height, p.rgba, error));
    EXPECT_NE(error.find("picture.png"), std::string::npos);
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace sw::test
