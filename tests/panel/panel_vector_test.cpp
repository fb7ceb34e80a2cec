// The editors that the colour and vector hints choose, with real drags: live while dragging, one
// write at the release, and the plain editor for a value the hint does not describe.
#include <string>

#include "PanelTest.h"

namespace {

class VectorPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    panel_.SetHint("Look.Tint", QuorlanPanelHint::Color());
    panel_.SetHint("Look.Glow", QuorlanPanelHint::Color());
    panel_.SetHint("Look.Rgb", QuorlanPanelHint::Color());
    panel_.SetHint("Look.Offset", QuorlanPanelHint::Vector(3, 0.1));
    panel_.SetHint("Look.Broken", QuorlanPanelHint::Vector(3));
    panel_.SetHint("Look.Clamped", QuorlanPanelHint::Vector(3, 0, 1, 0.1));
    ui_.Frame();
  }

  VEKUtDebugVariableString tint_{"Look.Tint", "", "#336699", "look.cpp", 1};
  VEKUtDebugVariableString glow_{"Look.Glow", "", "#AABBCC80", "look.cpp", 2};
  VEKUtDebugVariableInt rgb_{"Look.Rgb", "", 0x102030, "look.cpp", 3};
  VEKUtDebugVariableString offset_{"Look.Offset", "", "1, 2, 3", "look.cpp", 4};
  VEKUtDebugVariableString broken_{"Look.Broken", "", "1, x, 3", "look.cpp", 5};
  VEKUtDebugVariableString clamped_{"Look.Clamped", "", "0.5,0.5,0.5", "look.cpp", 6};
};

// The middle of a colour editor is its green or blue field, of a vector's its middle number.
TEST_F(VectorPanelTest, DraggingAFieldIsLiveAndWritesOnceAtTheRelease) {
  const struct {
    const char* name;
    float dx;
    std::string expected;
  } cases[] = {
      {"Look.Tint", 40, "#338e99"},
      {"Look.Glow", -40, "#AABBA480"},
      {"Look.Offset", 40, "1, 6, 3"},
      {"Look.Clamped", -100, "0.5,0,0.5"},
  };
  for (const auto& c : cases) {
    int before = writes_;
    EXPECT_EQ(before, Drag(std::string("value:") + c.name, c.dx)) << c.name;
    auto* variable = VEKUtDebugVariable::GetByName(c.name)->ToDbgString();
    EXPECT_EQ(c.expected, variable->GetValue().ConvertToChar()) << c.name;
    EXPECT_EQ(before + 1, writes_) << c.name;
    EXPECT_EQ(c.expected, last_.Get(c.name, "Value")) << c.name;
  }
}

TEST_F(VectorPanelTest, AnIntColourKeepsItsChannelsInItsBytes) {
  Drag("value:Look.Rgb", 40);
  EXPECT_EQ(0x104830, rgb_.GetValue());
  EXPECT_EQ(1, writes_);
}

TEST_F(VectorPanelTest, AValueThatDoesNotReadAsTheHintSaysGetsTheTextField) {
  ui_.Click("value:Look.Broken");
  ui_.Type("4");
  ui_.Key(ImGuiKey_Enter);
  EXPECT_STREQ("1, x, 34", broken_.GetValue().ConvertToChar());
  EXPECT_EQ(1, writes_);
}

}  // namespace
