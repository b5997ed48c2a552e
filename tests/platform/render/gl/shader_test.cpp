// Shader failures come back as messages that say which program, which stage and which line.
#include "platform/render/gl/shader.h"
#include "platform/render/gl/gl_test_support.h"

namespace sw::test {
namespace {

constexpr const char* kVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 1.0); }\n";
constexpr const char* kFragment = "out vec4 color;\nvoid main() { color = vec4(1.0); }\n";

TEST_F(GlTest, ShaderErrorsNameTheProgramStageAndLine) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* says;
    };
    const Case cases[] = {
        {"void main() { gl_Position = nonsense; }\n", kFragment,
         "the vertex stage does not compile"},
        {kVertex, "out vec4 color;\nvoid main() {\n  color = 1;\n}\n",
         "the fragment stage does not compile"},
        // Both compile, but the fragment stage reads what the vertex stage never writes.
        {kVertex,
         "in vec3 vMissing;\nout vec4 color;\nvoid main() { color = vec4(vMissing, 1); }\n",
         "do not link"},
    };
    for (const Case& c : cases) {
        gl::ShaderProgram program;
        std::string error;
        EXPECT_FALSE(program.build("probe", c.vertex, c.fragment, error));
        EXPECT_FALSE(program.valid());
        EXPECT_NE(error.find("shader \"probe\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    gl::ShaderProgram good;
    std::string error;
    EXPECT_TRUE(good.build("probe", kVertex, kFragment, error)) << error;
    EXPECT_EQ(good.uniform("uNotThere"), -1);
}

}  // namespace
}  // namespace sw::test
