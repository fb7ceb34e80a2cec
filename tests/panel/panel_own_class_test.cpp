// A variable of a class of the application's own, derived from VEKUtDebugVariable with none of
// the typed views and no default text of its own: the panel edits it as its value text.
#include <string>

#include "PanelTest.h"
#include "support/ColourVariable.h"

namespace {

// The tests' colour kept as its text, counting the calls that ask it to save.
class CountingColour : public ColourVariable {
 public:
  using ColourVariable::ColourVariable;
  void SetValueString(const NOXUnicodeString& text, bool save) override {
    if (save) ++saves;
    ColourVariable::SetValueString(text, save);
  }

  int saves = 0;
};

TEST_F(PanelTest, AVariableOfAnotherClassIsEditedAsTextAndSavedOnce) {
  CountingColour colour("Panel.Colour", "#ff0000");
  ui_.Frame();
  ui_.Click("value:Panel.Colour");
  ui_.Key(ImGuiKey_Backspace);
  ui_.Key(ImGuiKey_Backspace);
  EXPECT_STREQ("#ff0000", colour.GetValueString().ConvertToChar()) << "\"#ff00\" is refused";
  ui_.Type("ff");
  EXPECT_STREQ("#ff00ff", colour.GetValueString().ConvertToChar()) << "live";
  EXPECT_EQ(0, colour.saves);
  ui_.Key(ImGuiKey_Enter);
  EXPECT_STREQ("#ff00ff", colour.GetValueString().ConvertToChar());
  EXPECT_EQ(1, colour.saves);
  for (int i = 0; i < 3; ++i) ui_.Frame();
  EXPECT_EQ(1, colour.saves);
}

// The base class knows the default of such a class only while it holds it.
TEST_F(PanelTest, TheToolTipShowsADefaultOnlyWhereTheVariableKnowsIt) {
  CountingColour colour("Panel.Colour", "#ff0000");
  count_.SetValue(6, false);
  colour.SetValueString("#00ff00", false);
  ui_.Frame();
  ui_.MoveTo(ui_.Item("name:Panel.Count"));
  EXPECT_TRUE(ui_.Drawn("default:Panel.Count"));
  ui_.MoveTo(ui_.Item("name:Panel.Colour"));
  EXPECT_FALSE(ui_.Drawn("default:Panel.Colour")) << "changed: its default is not known";
  ui_.Click("reset:Panel.Colour");
  EXPECT_TRUE(colour.IsDefault());
  ui_.MoveTo(ui_.Item("name:Panel.Colour"));
  EXPECT_TRUE(ui_.Drawn("default:Panel.Colour"));
}

}  // namespace
